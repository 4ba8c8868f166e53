#pragma once

#include "testcontext.h"

#include "reports/berichtsteile.h"

namespace kerfa::test {

// A test context whose database holds the report fixture herd (tests/data/berichtsherde.sql),
// shared by the tests of all report engines.
class Berichtsherde : public TestContext
{
public:
    Berichtsherde();
};

// The rows of a result as lists of cells, as they were added.
QList<QStringList> zeilen(const reports::Berichtstabelle &t);

} // namespace kerfa::test
