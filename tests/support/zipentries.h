/*
 * Loads the whole archive into memory, finds its end record from the back and walks the central
 * directory from the offset stored there. Each directory entry leads to a local header, whose data
 * is copied or inflated into the map.
 */
#pragma once
// Reading the entries of a zip file (an OpenDocument file) in a test: names and contents,
// stored or deflated.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <zlib.h>

namespace testsupport {

namespace detail {
// Runs from the highest byte down, so the bytes 34 12 (hex) give 0x12, then 0x1234.
inline quint32 le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}
} // namespace detail

// Entry name -> content, from the central directory. Empty when the file is no zip.
inline QMap<QString, QByteArray> zipEntries(const QString& path)
{
    QMap<QString, QByteArray> r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray z = f.readAll();
    const qsizetype end = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > z.size())
        return r;
    const int count = int(detail::le(z, end + 10, 2));
    qsizetype at = detail::le(z, end + 16, 4);
    for (int n = 0; n < count && at + 46 <= z.size(); ++n) {
        const int method = int(detail::le(z, at + 10, 2));
        const quint32 packed = detail::le(z, at + 20, 4);
        const quint32 size = detail::le(z, at + 24, 4);
        const int nameLen = int(detail::le(z, at + 28, 2));
        const int extraLen = int(detail::le(z, at + 30, 2));
        const int commentLen = int(detail::le(z, at + 32, 2));
        const qsizetype local = detail::le(z, at + 42, 4);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        // The local header's own name and extra lengths count here, since its extra field may
        // differ from the directory's.
        const qsizetype data = local + 30 + detail::le(z, local + 26, 2) + detail::le(z, local + 28, 2);
        QByteArray content;
        if (method == 0) {
            content = z.mid(data, packed);
        } else if (method == 8) {
            // inflate writes straight into this buffer, so it needs its full size first.
            content.resize(size);
            z_stream s{};
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData() + data));
            s.avail_in = packed;
            s.next_out = reinterpret_cast<Bytef*>(content.data());
            s.avail_out = size;
            // Negative window bits select raw deflate: zip entries carry no zlib header.
            if (inflateInit2(&s, -MAX_WBITS) == Z_OK) {
                inflate(&s, Z_FINISH);
                inflateEnd(&s);
            }
        }
        // Any other method leaves the content empty; a repeated name replaces the earlier entry.
        r.insert(name, content);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return r;
}

} // namespace testsupport
