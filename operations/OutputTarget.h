// The file a print or export writes beside its workbook: its name, clearing
// an old one away, and waiting until the new one has appeared.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

class BatchOperation;
class CVexBook;
class CVexSheet;

struct OutputTarget {
    std::wstring Folder;  // the workbook's folder, with its trailing backslash
    std::wstring Stem;    // the workbook's name without its extension [+ "_" sheet name]
    std::wstring Path;    // Folder + Stem + extension
};

// Book1.xls in C:\data with sheet Data and ".pdf" gives C:\data\Book1_Data.pdf;
// without a sheet C:\data\Book1.pdf. Only the file name loses its extension,
// so archive.2009.xls gives archive.2009.pdf and a dot in a folder name
// stays. False when the workbook's path or name cannot be read (the reason is
// in the operation's error text).
bool NameOutputTarget(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet, std::wstring_view extension,
                      OutputTarget& target);

// Removes an old target so that the one to come can be recognised. A target
// another program holds open: with an owner window the user is asked to
// close it (again until it is free); without one (a console run nobody
// watches) the operation fails. A target that cannot be deleted fails at
// once. Every failure writes its reason to the operation's error text.
bool ClearOutputTarget(BatchOperation& operation, const std::wstring& path);

enum class WaitOutcome { Appeared, Stopped, TimedOut };

// Waits until the file exists, dispatching this thread's messages and
// sleeping between tests of the file system; ends early when the run is
// stopped (or has no run context) and after the run context's time limit.
WaitOutcome WaitForOutputTarget(const BatchOperation& operation, const std::wstring& path);

// The wait above, reported: true when the file appeared; otherwise the
// operation's error text says why not.
bool AwaitOutputTarget(BatchOperation& operation, const std::wstring& path);
