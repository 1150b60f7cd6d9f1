// Scan messages as text lines, one message a line, for the fix-up tool and its tests:
//   ws N | wd | np | sd | bar | err E | long T V | rat T N D | ascii T TEXT | data [pC ]HEX
// Blank lines and lines starting with '#' carry no message.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/sdkmsg.h"

class SDKScanQueueC;

// The message of a line; null with an empty error for a blank line or a comment, null with the
// reason in *pError for a line that is not a message.
std::unique_ptr<SDKMsgC> SDKMsgFromText(std::string_view line, std::string* pError);
// The line of a message (hex in lower case; the plane prefix only for a non-zero plane).
std::string SDKMsgToText(SDKMsgC& msg);

// Puts the messages of the text into the queue (a scan end is appended when the text has none;
// the queue's limits are lifted first, since nothing is taken while they are put),
// then takes from it until the scan's end: one line per message taken, "raise E" for a get that
// failed. Stops early when a get finds nothing within a second. A line that is not a message
// raises -4501 before anything is put; *pError then names it.
std::string SDKRunMessages(SDKScanQueueC& queue, std::string_view text, std::string* pError = nullptr);
