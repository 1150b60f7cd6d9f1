// How the emulated bus and scanner are set up: section "Emulator" of "setscan.ini".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/emucodes.h"
#include "emulator/emufile.h"
#include "emulator/emutarget.h"

namespace emu {

constexpr uint8_t kScannerTarget = 2;
constexpr uint8_t kSecondTarget = 6;
constexpr int kAnyOpcode = -1;

// A fault the bus puts in place of the device's answer, on the next `count` commands with the
// opcode (kAnyOpcode: any) sent to the target.
struct EmuFault {
  enum Kind : uint8_t {
    Sense,         // CHECK CONDITION with key, asc, ascq, information, ili
    Busy,          // status BUSY
    Conflict,      // status RESERVATION CONFLICT
    AdapterError,  // the adapter fails the command (host)
    Hang,          // the device answers, but the answer never arrives unless aborted
    Slow,          // the answer arrives after delayMs
    Reset,         // the scanner resets before the command and answers a unit attention (6/29/00)
  };
  Kind kind = Sense;
  int opcode = kAnyOpcode;
  int count = 1;
  uint8_t target = kScannerTarget;
  uint8_t key = 0;
  uint8_t asc = 0;
  uint8_t ascq = 0;
  uint32_t information = 0;
  bool ili = false;
  EmuHost host = EmuHost::Error;
  uint32_t delayMs = 0;

  bool Answers() const { return kind != Hang && kind != Slow; }
};

// One sheet of the hopper, from key "Sheet<n>" (n from 1): blank-separated flags.
struct EmuSheet {
  bool separator = false;  // "separator": a job-separator sheet
  uint8_t paperCode = 0;   // "code=<n>": the paper-size code the scanner detects on it
  int32_t width = 0;       // "size=WxL" in inches ("8.5x14"), here in 1/1200 inch; 0: "PaperSize"
  int32_t length = 0;
  bool doubleFeed = false;  // "doublefeed": its feed reports a double feed (detection on)
  bool skew = false;        // "skew": its feed reports a skew (detection on)
  bool jam = false;         // "jam": it jams at its second image READ and leaves the path
  int readErrors = 0;       // "readerror" (once) or "readerror=<n>": its second image READ fails n times
  // "front=<file>", "back=<file>": the side is that image file (emulator/emufile.h), a name without
  // blanks, absolute or in the settings folder. Without "size=" the sheet is the size of its front
  // file (else its back file).
  std::string files[2] = {};
  std::shared_ptr<const EmuImageFile> images[2] = {};  // the files as the configuration loaded them
};

struct EmuScannerConfig {
  bool present = true;
  std::string product;         // product identification; empty: the K7739D's own
  uint8_t capabilities = 0;    // byte 45 of the standard data (deskew, backing switches)
  bool duplex = true;
  uint32_t imageMemory = 67108864;
  uint8_t imprinterId = 0;     // MaxImprinterID: 0 means no endorser
  uint8_t imprinterStyle = 0;
  std::string firmware = "4.10";
  bool acceptReadDate = true;  // the first-read date is stored (status 0) or refused (1)
  int notReady = 0;            // TEST UNIT READY answers not ready this many times
  bool unitAttention = false;  // a unit attention is pending after each reset
  bool pageLengthPage = true;  // mode page 0x3C is accepted
  int sheets = 1;              // sheets in the hopper; none raises the hopper-empty bit
  std::vector<EmuSheet> sheetList;  // the first sheets' flags; the sheets after them are plain
  bool separatorBySense = false;    // a separator answers 3/80/04 at load, not in its READ data
  uint8_t hardwareError = 0;   // error code of HARDWARE STATUS
  std::vector<uint8_t> refusePages;  // mode page codes that MODE SELECT refuses (5/26/00)
  int32_t paperWidth = 10200;  // "PaperSize" ("8.5x11" inches, the default), in 1/1200 inch
  int32_t paperLength = 13200;
  bool coverOpen = false;      // "CoverOpen": TEST UNIT READY and OBJECT POSITION answer 2/80/01
  std::vector<EmuCode> codes;  // drawn on the pages ("Barcode", "Barcode2", ...: emulator/emucodes.h)
};

struct EmuConfig {
  int adapters = 1;
  std::string adapterId = "EMULATED BUS";
  uint16_t alignmentMask = 0;
  uint32_t maxTransfer = 0;  // bytes per command, a longer one fails in the adapter; 0: no limit
  uint32_t aspiVersion = (4u << 16) | 60u;
  EmuScannerConfig scanner;
  bool secondDevice = true;
  uint32_t commandDelay = 0;  // every answer arrives this much later
  uint32_t abortDelay = 0;    // an abort takes effect this much later
  std::vector<EmuFault> faults;
  std::string commandLog;     // a file that gets one line per command; empty: none
  size_t logLimit = 1024;     // "LogLimit": the in-memory log keeps this many newest entries
};

// Reads section "Emulator" of a profile file. Fault keys begin with "Sense", "Busy", "Conflict",
// "AdapterError", "Hang", "Slow" or "Reset" (several may be given: "Sense1", "Sense2", ...); their
// values:
//   Sense*  opcode,count,key,asc,ascq[,information[,ili]]
//   Slow*   opcode,count,milliseconds
//   others  opcode,count
// The opcode "*" matches every command. Numbers may be hexadecimal (0x..).
//
// Other keys: "CommandLog" names the command log file (a relative name lies in the settings
// folder); "RefusePages" lists the mode page codes MODE SELECT refuses ("0x3A,0x3C"); "Sheets"
// counts the sheets in the hopper and "Sheet<n>" gives the flags of sheet n ("separator code=4");
// "SeparatorBySense" makes a separator sheet answer its load with a sense; "PaperSize" ("8.5x11")
// the sheets' size in inches; "CoverOpen" opens the cover; "LogLimit" bounds the in-memory log.
// A sheet's image file that cannot be read leaves that side the test page, with one line on stderr.
EmuConfig LoadEmuConfig(std::string_view file = "setscan.ini");

// Parses one fault value; false when it is malformed.
bool ParseEmuFault(EmuFault::Kind kind, std::string_view text, EmuFault& fault);

// The flags of one sheet; false when a flag is unknown or malformed. Image files are named, not
// loaded.
bool ParseEmuSheet(std::string_view text, EmuSheet& sheet);

// A paper size "WxL" in inches ("8.5x11") as 1/1200 inch; false when malformed or empty.
bool ParseEmuSize(std::string_view text, int32_t& width, int32_t& length);

// A list of bytes ("0x3A, 58"); false when an entry is malformed.
bool ParseEmuBytes(std::string_view text, std::vector<uint8_t>& bytes);

// "4.60" -> major 4 in the high 16 bits, minor 60 in the low ones; 0 when malformed.
uint32_t ParseEmuVersion(std::string_view text);

}  // namespace emu
