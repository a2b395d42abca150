// Checks of the Windows version the framework was written against, answered as a current system would.
#pragma once

namespace Brio {

// The Windows 95/98/Me family: never here.
bool IsWindows9x();
// Major version above 5: what every current system reports.
bool IsWindowsVistaOrLater();

}  // namespace Brio
