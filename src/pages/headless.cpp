#include "pages/headless.h"

namespace pages {

HeadlessHost::HeadlessHost(std::shared_ptr<db::Connection> connection, QString engineer, QString project)
    : connection_(std::move(connection)), engineer_(std::move(engineer)), project_(std::move(project))
{
}

} // namespace pages
