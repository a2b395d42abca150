// The memory-leak report: allocations tracked by source place, listed in "mem_leaks.txt".
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

// Tracking of allocations the program chooses to register; the report is written at process
// end only while it is switched on (off by default).
void SetLeakReportEnabled(bool enabled);
bool IsLeakReportEnabled();
void TrackAllocation(const void* address, uint32_t size, const char* file, int32_t line);
void UntrackAllocation(const void* address);

// Writes the report of the allocations still tracked to `path` and the debugger output;
// nothing when the file cannot be made.
void WriteLeakReport(const std::string& path = "mem_leaks.txt");

}  // namespace Brio
