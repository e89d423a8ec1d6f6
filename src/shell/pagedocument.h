#pragma once
// The page for the word processor: an OpenDocument text that holds, for each picture of a
// page, its name as a line and then its image.
#include <QImage>
#include <QString>
#include <vector>

namespace shell {

struct NamedPicture {
    QString name;
    QImage image;
};

// Writes the document to path (replacing a file of that name). Raises vb::RtError 75 when
// the file cannot be written.
void writePageDocument(const QString& path, const std::vector<NamedPicture>& pictures);

} // namespace shell
