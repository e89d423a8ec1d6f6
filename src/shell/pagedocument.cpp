#include "shell/pagedocument.h"

#include "platform/vb/rterror.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QUrl>

namespace shell {

namespace {

// Widest picture in the document, in pixels at the writer's 96 dpi: about 16 cm, the
// text width of an A4 portrait page.
constexpr double kMaxWidth = 600.0;

} // namespace

void writePageDocument(QIODevice& device, const std::vector<NamedPicture>& pictures)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    int n = 0;
    for (const NamedPicture& p : pictures) {
        if (n > 0)
            c.insertBlock();
        c.insertText(p.name);
        c.insertBlock();
        // Each image under a name of its own: two pictures of one name would share one file.
        const QUrl url(QStringLiteral("picture%1.png").arg(++n));
        doc.addResource(QTextDocument::ImageResource, url, p.image);
        QTextImageFormat f;
        f.setName(url.toString());
        double w = p.image.width();
        double h = p.image.height();
        if (w > kMaxWidth) {
            h *= kMaxWidth / w;
            w = kMaxWidth;
        }
        f.setWidth(w);
        f.setHeight(h);
        c.insertImage(f);
    }
    QTextDocumentWriter writer(&device, "odf");
    if (!writer.write(&doc))
        vb::raise(vb::err::PathFileAccess);
}

} // namespace shell
