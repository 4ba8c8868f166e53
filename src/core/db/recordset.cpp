// The column types of the herd database and the record set that reports them.
#include "database.h"

#include <utility>

namespace kerfa::db {

// ---------------------------------------------------------------- types

JetType jetTypeFromDeclaration(const QString &declaredType)
{
    const QString d = declaredType.trimmed().toUpper();
    if (d.isEmpty())
        return JetType::Unknown;
    if (d == u"INTEGER" || d.startsWith(u"COUNTER"))
        return JetType::Counter;
    if (d.startsWith(u"MEMO"))
        return JetType::Memo;
    if (d.startsWith(u"TEXT") || d.startsWith(u"VARCHAR"))
        return JetType::Text;
    if (d.startsWith(u"BYTE"))
        return JetType::Byte;
    if (d.startsWith(u"SHORT"))
        return JetType::Short;
    if (d.startsWith(u"LONG"))
        return JetType::Long;
    if (d.startsWith(u"SINGLE"))
        return JetType::Single;
    if (d.startsWith(u"DOUBLE"))
        return JetType::Double;
    if (d.startsWith(u"CURRENCY"))
        return JetType::Currency;
    if (d.startsWith(u"DATETIME"))
        return JetType::DateTime;
    if (d.startsWith(u"BOOLEAN") || d.startsWith(u"YESNO"))
        return JetType::Boolean;
    return JetType::Unknown;
}

QString jetTypeName(JetType type)
{
    switch (type) {
    case JetType::Text: return QStringLiteral("TEXT");
    case JetType::Memo: return QStringLiteral("MEMO");
    case JetType::Byte: return QStringLiteral("BYTE");
    case JetType::Short: return QStringLiteral("SHORT");
    case JetType::Long: return QStringLiteral("LONG");
    case JetType::Single: return QStringLiteral("SINGLE");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::DateTime: return QStringLiteral("DATETIME");
    case JetType::Counter: return QStringLiteral("COUNTER");
    case JetType::Boolean: return QStringLiteral("BOOLEAN");
    case JetType::Unknown: break;
    }
    return QStringLiteral("UNKNOWN");
}

bool isNumeric(JetType t)
{
    switch (t) {
    case JetType::Byte: case JetType::Short: case JetType::Long: case JetType::Single:
    case JetType::Double: case JetType::Currency: case JetType::Counter:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- record set

Recordset::Recordset(QStringList fields, std::vector<JetType> types, std::vector<QVector<QVariant>> rows)
    : m_fields(std::move(fields)), m_types(std::move(types)), m_rows(std::move(rows))
{
}

JetType Recordset::fieldType(int column) const
{
    return column >= 0 && size_t(column) < m_types.size() ? m_types[size_t(column)] : JetType::Unknown;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int column) const
{
    return valueAt(m_pos, column);
}

QVariant Recordset::value(const QString &field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Das Datenfeld \"%1\" ist nicht vorhanden.").arg(field));
    return value(c);
}

QVariant Recordset::valueAt(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || column < 0 || column >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][column];
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &pred)
{
    m_pos = -1;
    return findNext(pred);
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &pred)
{
    const int start = m_pos;
    for (m_pos = start + 1; m_pos < int(m_rows.size()); ++m_pos)
        if (pred(*this))
            return true;
    m_pos = int(m_rows.size());
    return false;
}

} // namespace kerfa::db
