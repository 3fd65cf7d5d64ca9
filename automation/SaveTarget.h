// The overwrite rule applied before a workbook or worksheet is saved under a
// name, and the protection of the file it replaces.
#pragma once
#include <string>

// What SaveAs does with a file already at the target path. Any other value
// lets the save itself replace the file.
enum SaveOverwriteMode : int {
    kSaveReplacingExisting = 0,  // the existing file is taken away first
    kSaveKeepingExisting = 2,    // the save is refused
};

// Prepares the target of one save. An existing file that the save replaces
// outright (mode 0) is first moved aside in its folder, unless it is
// read-only: that one is left for the save to refuse; Finish then removes
// it after a successful save, or puts it back after a failed one, so that a
// failed save never costs the file that was there.
class CSaveTarget {
public:
    CSaveTarget(const std::wstring& path, int overwriteMode);
    ~CSaveTarget();  // as Finish(false) when Finish was not called

    CSaveTarget(const CSaveTarget&) = delete;
    CSaveTarget& operator=(const CSaveTarget&) = delete;

    // False when the rule refuses the save.
    bool MaySave() const { return maySave_; }
    void Finish(bool saved);

private:
    std::wstring path_;
    std::wstring setAside_;  // where the replaced file waits; empty when none
    bool maySave_ = true;
};
