#include "resources/strings.h"

namespace {

constexpr plat::StringRes kStrings[] = {
    // The about dialog's texts.
    {128, "Velmora Version 1.4.10309.30001"},
    {129, "Velmora K7739D"},
    {130, "A scanner driver of the K773x family."},
    {150, "K7739D"},  // the model this module drives
    // Device errors, by the error number without its sign.
    {4401, "No page was found in the feeder."},
    {4523, "An Unknown Error has Occured"},
    {4700, "None"},
    {4715, "Blown fuse for carrier."},
    {4716, "Blown fuse for scanner heater."},
    {4717, "Blown fuse for document feeder mechanism."},
    {4718, "Abnormal light dose."},
    {4719, "Abnormal internal target."},
    {4720, "SCSI Parity error has been detected by scanner."},
    {4721, "Invalid command."},
    {4722, "Invalid field in command descriptor block."},
    {4723, "Unsupported logical unit."},
    {4724, "Wrong scanner window combination detected."},
    {4725, "Scanner message error detected."},
    {4726, "Image transfer length error detected."},
    {4735, "You must re-download the firmware before scanning."},
    {4736, "There is insufficient memory in your scanner to scan images that large"},
    {4738, "Command Sequence Error"},
    {4851, "A scan area was selected which fell below the end of the page"},
    {4891, "Blown fuse for SCSI"},
    {4892, "Select/Reselect Failure"},
    {4893, "SCSI Parity Error"},
    {4894, "Initiator error"},
    {4895, "Overlapped error"},
    {4902, "Doublefeed error; Clear paper and continue"},
    {4903, "Abnormal option (IPC)"},
    {4904, "The page that you fed is too large for the scanner to scan in greyscale."},
    {4906, "Error in duplex reading mode"},
    {4907, "Skewed page detected; Clear paper and continue"},
    {4908, "You must download a dither pattern before scanning with 'User Download' selected."},
    {4909, "You must download a gamma table before scanning with 'User Download' selected."},
    {4910, "Endorser print head alarm. Make sure print head is present and installed properly."},
    {4911, "Endorser error. Make sure endorser is properly connected."},
    {4912, "Blown fuse for endorser."},
    {4913,
     "Invalid file format.\nThe format of the file you are attempting to download does not match the selected "
     "type.\n"},
    {4914, "Attempting to print outside of printable area."},
    {4915, "Top of scan area (Y position) must be zero when 'Detect Page Length' is on.\n"},
    {4916, "ADF chute error."},
    {4917, "Paper jam or doublefeed error. Clear paper and continue"},
    {4918, "Paper jam, doublefeed, or skewed page detected. Clear paper and continue."},
};

}  // namespace

std::span<const plat::StringRes> ModuleStrings() { return kStrings; }
