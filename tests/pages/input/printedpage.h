#pragma once
// An input set's input graphics page, loaded and printed on a recorded sheet.
#include "beamfixture.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"

#include <memory>
#include <optional>

namespace pagetest {

struct PrintedPage {
    // The set's rows (SQL), loaded and printed in the given notation, else the current one.
    explicit PrintedPage(const QString& set, const std::optional<vb::Locale>& notation = std::nullopt)
    {
        if (notation)
            locale.emplace(*notation);
        db.sql(set);
        page = std::make_unique<pages::input::mdiESEITE1>(host);
        page->Form_Load();
        host.printer().recordSheets();
        page->DRUCKEN();
    }
    const surface::RecordingSurface& sheet() { return *host.printer().recordedSheets().at(0); }

    std::optional<vb::LocaleScope> locale;
    ProjectDb db;
    Host host{db.cnn};
    vb::ScriptedMessages boxes;
    std::unique_ptr<pages::input::mdiESEITE1> page;
};

} // namespace pagetest
