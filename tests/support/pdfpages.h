#pragma once
// The number of pages of a PDF file, counted from its page objects.
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace testsupport {

// -1 when the file cannot be read.
inline int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace testsupport
