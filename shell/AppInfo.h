#pragma once
// The program's name, version and the platform's system information, shown by
// the splash and about windows.
#include <QString>

namespace shell {

QString productName();          // "Orvane"
QString productDescription();   // one line on what the program is for
QString version();              // the application version, "0.1.0" when none was set
// Several lines: operating system, kernel, processor, Qt version, screen,
// program and program folders.
QString systemInformation();

} // namespace shell
