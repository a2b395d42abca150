// Development diagnostics: the system information text, debug output and result-code names.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

// The system information that ends every crash report: the kernel (uname), the processor and
// the memory (/proc), each line ending in "\r\n".
std::string GetSystemInfoText();

// The same text from given parts: uname's release, version and machine, and the texts of
// /proc/cpuinfo and /proc/meminfo (lines missing from them are left out).
std::string BuildSystemInfoText(const std::string& release, const std::string& version, const std::string& machine,
                                const std::string& cpuInfo, const std::string& memInfo);

// Formats like FormatWideString and sends the text, narrowed, to the debugger output.
void DebugPrint(const char16_t* format, ...);

// The name and meaning of a result code of the Direct3D device.
std::string GetDirectXErrorText(int32_t result);

}  // namespace Brio
