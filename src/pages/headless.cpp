/*
 * Sets up the windowless host; the given connection goes into the session, where cnnX() finds it.
 */
#include "pages/headless.h"

namespace pages {

HeadlessHost::HeadlessHost(std::shared_ptr<db::Connection> connection, QString engineer, QString project)
    : engineer_(std::move(engineer)), project_(std::move(project))
{
    session_.cnnX = std::move(connection);
}

} // namespace pages
