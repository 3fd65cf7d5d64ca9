// The run of a converter tool over its file list: the rows not finished yet,
// one after another on a worker thread with a spreadsheet application of its
// own, so that the window stays responsive while each row shows its status as
// it goes. Stop ends the run after the file in hand.
#pragma once
#include "converter/ConverterFile.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CListViewFile;
class CVexApplication;

class CConverterRun {
public:
    // Worker to dialog: wParam the row; lParam a ConverterResult that
    // ShowRowMessage takes over, or null when the row's file is being
    // processed.
    static constexpr UINT kRowMessage = WM_APP + 40;
    // Worker to dialog: the run has ended; the dialog calls Finish.
    static constexpr UINT kDoneMessage = WM_APP + 41;

    // The work on one file, on the worker thread.
    using FileWork = std::function<ConverterResult(CVexApplication& application, const std::wstring& source)>;

    CConverterRun() = default;
    // Stops the run and waits for the worker.
    ~CConverterRun();
    CConverterRun(const CConverterRun&) = delete;
    CConverterRun& operator=(const CConverterRun&) = delete;

    bool IsRunning() const { return worker_.joinable(); }
    // Empties every row's targets and starts on the rows whose status is
    // neither "Fail" nor "Completed"; false when there are none or a run is
    // on. The rows are the dialog's list, which must not change meanwhile.
    bool Start(HWND dialog, CListViewFile& files, FileWork work);
    void RequestStop() { stopRequested_ = true; }
    // Waits for the worker once it has posted kDoneMessage.
    void Finish();
    // The dialog's window is going: stops the run after the file in hand,
    // waits for the worker and frees the results posted to the window that
    // it will never show.
    void Abandon(HWND dialog);

    // Shows a kRowMessage in the list: "Processing", or the row's final
    // status with its targets, Target File text and error notes.
    static void ShowRowMessage(CListViewFile& files, WPARAM wParam, LPARAM lParam);

private:
    struct Job {
        int Row;
        std::wstring Source;
    };
    void Run(HWND dialog, std::vector<Job> jobs, FileWork work);

    std::thread worker_;
    std::atomic<bool> stopRequested_{false};
};
