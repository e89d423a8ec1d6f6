#pragma once
// The page for the word processor: an OpenDocument text that holds, for each picture of a
// page, its name as a line and then its image.
#include <QImage>
#include <QString>
#include <vector>

class QIODevice;

namespace shell {

struct NamedPicture {
    QString name;
    QImage image;
};

// Writes the document to device, open for writing. Raises vb::RtError 75 when the writer
// fails.
void writePageDocument(QIODevice& device, const std::vector<NamedPicture>& pictures);

} // namespace shell
