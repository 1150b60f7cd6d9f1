#include "resources/dialogs.h"

#include "resources/ipdialog.h"

namespace qoxres {

namespace {
constexpr plat::DialogTemplate kDialogs[] = {kIPDialogTemplate};
}  // namespace

void InstallDialogTemplates() { plat::SetDialogResources(kDialogs, plat::ThisModule()); }

}  // namespace qoxres
