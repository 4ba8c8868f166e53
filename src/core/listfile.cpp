#include "listfile.h"

#include <QSaveFile>

namespace kerfa {

ListFileWriter::ListFileWriter() = default;
ListFileWriter::ListFileWriter(const QString &path) : m_path(path) {}
ListFileWriter::ListFileWriter(ListFileWriter &&other) noexcept = default;
ListFileWriter &ListFileWriter::operator=(ListFileWriter &&other) noexcept = default;
ListFileWriter::~ListFileWriter() = default;
bool ListFileWriter::isOpen() const { return m_file != nullptr; }
ListFileWriter &ListFileWriter::line(const QString &) { return *this; }
ListFileWriter &ListFileWriter::write(const QString &) { return *this; }
bool ListFileWriter::close() { return false; }
void ListFileWriter::cancel() {}
void ListFileWriter::fail(const QString &what) { m_error = what; }
QByteArray encodeCp1252(const QString &) { return {}; }
QString decodeCp1252(const QByteArray &) { return {}; }

} // namespace kerfa
