// tarno-db: makes empty TARNO databases and writes the administration row.
//
//   tarno-db create project|archive|presets FILE [--replace]
//   tarno-db admin ARCHIVE-FILE USER PROG PROJECT-FOLDER PROJECT ENGINEER
#include "platform/vb/commandline.h"
#include "platform/vb/system.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Returns status 2 so that a caller can leave with it directly. A malformed call thus ends
// differently from a failed operation, which ends with 1.
int usage()
{
    std::fprintf(stderr,
                 "usage: tarno-db create project|archive|presets FILE [--replace]\n"
                 "       tarno-db admin ARCHIVE-FILE USER PROG PROJECT-FOLDER PROJECT ENGINEER\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    vb::CommandLine line(argc, argv);
    // QCoreApplication keeps referring to the argument count and array it is given, so line is
    // declared first and outlives app.
    QCoreApplication app(line.qtArgc(), line.qtArgv());
    vb::useLocaleLanguage();
    const QStringList& args = line.arguments();
    try {
        if (args.size() >= 3 && args[0] == QLatin1String("create")) {
            // Has no initial value: each branch below sets it or leaves through usage().
            store::DatabaseKind kind;
            if (args[1] == QLatin1String("project"))
                kind = store::DatabaseKind::Project;
            else if (args[1] == QLatin1String("archive"))
                kind = store::DatabaseKind::Archive;
            else if (args[1] == QLatin1String("presets"))
                kind = store::DatabaseKind::Presets;
            else
                return usage();
            // The option counts only as the fourth argument. Any other word there, such as a
            // mistyped "--replce", ends in the usage text before a file is touched.
            const bool replace = args.size() == 4 && args[3] == QLatin1String("--replace");
            if (args.size() > 4 || (args.size() == 4 && !replace))
                return usage();
            store::createDatabase(args[2], kind, replace);
            return 0;
        }
        // The word admin, the file and five values: one too few or too many never opens the
        // archive.
        if (args.size() == 7 && args[0] == QLatin1String("admin")) {
            auto c = db::Connection::open(args[1]);
            store::writeAdminRow(*c, {args[2], args[3], args[4], args[5], args[6]});
            return 0;
        }
        return usage();
    } catch (const vb::RtError& e) {
        std::fprintf(stderr, "tarno-db: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
}
