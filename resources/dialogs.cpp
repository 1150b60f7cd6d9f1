#include "resources/dialogs.h"

#include "resources/aboutdlg.h"
#include "resources/areadlg.h"
#include "resources/bitmaps.h"
#include "resources/configdlg.h"
#include "resources/extdlg.h"
#include "resources/ipdialog.h"
#include "resources/moredlg.h"
#include "resources/optcolor.h"
#include "resources/optdrop.h"
#include "resources/optendo.h"
#include "resources/optendohelp.h"
#include "resources/optfeed.h"
#include "resources/optip.h"
#include "resources/popups.h"
#include "resources/setdlg.h"

namespace qoxres {

namespace {
constexpr plat::DialogTemplate kDialogs[] = {
    kIPDialogTemplate, kAboutTemplate, kDatePopupTemplate, kOnlineTemplate,
    kSetTemplate,
    kMoreTemplate,
    kConfigureTemplate,
    kAreaTemplate,
    kExtendedTemplate,
    kIPSettingsTemplate,
    kPaperFeedTemplate,
    kColorSettingsTemplate,
    kDropoutTemplate,
    kEndorserTemplate,
    kEndorserHelpTemplate,
};
constexpr plat::BitmapResource kBitmaps[] = {
    {"FEED1", kFeeds[0].bytes}, {"FEED2", kFeeds[1].bytes}, {"FEED3", kFeeds[2].bytes},
    {"FEED4", kFeeds[3].bytes}, {"FEED5", kFeeds[4].bytes}, {"FEED6", kFeeds[5].bytes},
    {"FEED7", kFeeds[6].bytes}, {"FEED8", kFeeds[7].bytes}, {"VELMORA1", kWordmark.bytes},
};
}  // namespace

std::span<const plat::DialogTemplate> DialogTemplates() { return kDialogs; }

void InstallDialogTemplates() {
  plat::SetDialogResources(kDialogs, plat::ThisModule());
  plat::SetBitmapResources(kBitmaps, plat::ThisModule());
}

}  // namespace qoxres
