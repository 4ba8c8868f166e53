#include "numberformat.h"

namespace kerfa {

QString formatFixed(double, int, Rounding, Precision) { return {}; }
double roundDecimal(double value, int, Rounding, Precision) { return value; }
qint64 roundToInteger(double, Rounding, Precision) { return 0; }
QString formatGerman(double, int, bool, Rounding, Precision) { return {}; }
QString formatCurrency(double, Precision) { return {}; }

} // namespace kerfa
