// qox-fixup: runs scan messages from stdin, one a line, through a fix-up chain of its own with
// the software thresholder beside the program (none when thr.so is not there) and prints what
// the taker gets, in the same syntax.
#include <iostream>
#include <iterator>
#include <string>

#include "core/sdkfixq.h"
#include "core/sdkmsgtxt.h"
#include "platform/qoxdefs.h"
#include "platform/resources.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::cerr << "usage: qox-fixup < messages\n"
                 "  one message a line: ws N | wd | np | sd | bar | err E | long T V | rat T N D |\n"
                 "  ascii T TEXT | data [pC ]HEX; '#' starts a comment\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  SDKThrStateC thresholder;
  SDKThrLoad(thresholder, SDKFolderOf(plat::ModuleFileName()));
  int rc = 0;
  {
    SDKFixPaletteQueueC chain(thresholder);
    std::string error;
    try {
      std::cout << SDKRunMessages(chain, text, &error);
    } catch (const SDKErrorC&) {
      std::cerr << "qox-fixup: " << error << "\n";
      rc = 2;
    }
  }
  SDKThrUnload(thresholder);
  return rc;
}
