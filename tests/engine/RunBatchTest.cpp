// The runner against the spreadsheet application (the substitute server in
// tests) with real workbooks: which files and operations run, the statuses
// and notes they end with, and where a stopped run resumes.
#include "engine/RunBatch.h"

#include "engine/RunTestDoubles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

using runtest::CScriptedOperation;
using Strings = std::vector<std::wstring>;

namespace {

// Each test gets its own scratch folder, a recording host whose document holds the files and
// operations, a journal that the scripted operations append to, and a run context that Run links
// to the host.
class RunBatchTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = test->name();
        // The test name is widened one character at a time, so each test copies its workbooks into
        // a folder of its own and copies from different tests never collide.
        m_folder = testsupport::ScratchDir(L"run-batch-" + std::wstring(name.begin(), name.end()));
    }

    // A copy of a small workbook, listed with the given status.
    CBatchFile& AddWorkbook(const std::wstring& name, const std::wstring& status = L"Unprocessed") {
        return AddEntry(runtest::CopyWorkbook(m_folder, name), status);
    }
    // Returns the last entry of the document, which is the one just added, so calls such as
    // SetChecked on the result change what the runner reads.
    CBatchFile& AddEntry(const std::wstring& path, const std::wstring& status) {
        CBatchFile file(path);
        file.SetStatus(status);
        m_host.Document.AddFile(file);
        return *m_host.Document.GetFile(m_host.Document.GetFileCount() - 1);
    }
    CScriptedOperation& AddOperation(const std::wstring& label) {
        auto operation = std::make_unique<CScriptedOperation>(m_journal, label);
        // The reference is taken before the pointer moves into the document, which then owns the
        // operation, so tests can still script it after adding it.
        CScriptedOperation& added = *operation;
        m_host.Document.AppendOperation(std::move(operation));
        return added;
    }

    // A run as Run starts it: the window stored, no stop request.
    bool Run() {
        m_context.MainWindow = &m_host;
        // Tests that stop a run and then call Run again depend on this reset, because the stop
        // stored during the first run is still in the context.
        m_context.StopRequest.store(RunContext::kNoRequest);
        return RunBatch(m_context);
    }

    std::wstring m_folder;
    // Operations append to it in the order they execute; tests clear it between runs so it shows
    // only the latest run.
    runtest::Journal m_journal;
    runtest::CRecordingHost m_host;
    RunContext m_context;
};

}  // namespace

TEST_F(RunBatchTest, RefusesWithoutAWindowOrWithAnEmptyList) {
    // RunBatch is called directly here, so MainWindow is still unset.
    EXPECT_FALSE(RunBatch(m_context));  // no window

    AddEntry(m_folder + L"\\never-opened.xlsx", L"Unprocessed");
    EXPECT_FALSE(Run());  // no operations

    m_host.Document.RemoveAllFiles();
    AddOperation(L"A");
    EXPECT_FALSE(Run());  // no files

    // None of the refused runs switched the host into running mode or executed anything.
    EXPECT_TRUE(m_host.RunningSwitches.empty());
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(RunBatchTest, FinishedEntriesAreSkippedWithoutATouch) {
    // Letter case does not matter, and text after Fail or after an error stop does not matter
    // either: each of these entries counts as finished.
    const Strings finished = {L"Completed", L"COMPLETED", L"Fail: given up", L"error stop: 2/2"};
    // Paths are built from the first four characters of each status; these files never exist, and
    // that is fine because none of them is opened.
    for (const std::wstring& status : finished) AddEntry(m_folder + L"\\" + status.substr(0, 4), status);
    AddOperation(L"A");

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_host.Statuses(), finished);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_TRUE(m_host.Shown.empty());
    // Even a run with nothing to do switches the host to running and back, once each.
    EXPECT_EQ(m_host.RunningSwitches, (std::vector<bool>{true, false}));
    for (std::size_t i = 0; i < finished.size(); ++i) EXPECT_EQ(m_host.Document.GetFile(i)->GetNote(), L"");
}

TEST_F(RunBatchTest, AWorkbookThatCannotBeOpenedFailsWithANoteAndTheNextOneRuns) {
    // Longer than the 256 characters older notes were cut to: kept whole.
    const std::wstring missing = m_folder + L"\\" + std::wstring(300, L'm') + L".xlsx";
    AddEntry(missing, L"Unprocessed");
    AddWorkbook(L"two.xlsx");
    AddOperation(L"A");
    AddOperation(L"B");

    EXPECT_TRUE(Run());

    // The note goes on with what the application answered.
    const std::wstring& note = m_host.Document.GetFile(0)->GetNote();
    // The prefix is "Can not Open Workbook [" (23 characters) plus "]" and a newline, so it takes
    // missing.size() + 25 characters.
    EXPECT_EQ(note.substr(0, missing.size() + 25), L"Can not Open Workbook [" + missing + L"]\n");
    EXPECT_NE(note.find(L"Open: "), std::wstring::npos) << note;
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Fail", L"Completed"}));
    // A failed open does not end the run, and two.xlsx still receives both operations.
    EXPECT_EQ(m_journal, (Strings{L"two.xlsx A", L"two.xlsx B"}));
    // A file that cannot be opened shows only its final status, while two.xlsx shows its progress
    // as operation index out of total before reaching Completed.
    EXPECT_EQ(m_host.Shown, (Strings{L"0:Fail", L"1:Processing: 1/2", L"1:Processing: 2/2", L"1:Completed"}));
}

TEST_F(RunBatchTest, AWorkbookHeldByAnotherProgramFailsWithTheApplicationsReason) {
    const std::wstring held = runtest::CopyWorkbook(m_folder, L"held.xlsx");
    AddEntry(held, L"Unprocessed");
    AddOperation(L"A");
    // A share mode of 0 refuses any other open while the handle lives, so the application cannot
    // open the copy during the run.
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    EXPECT_TRUE(Run());
    // The handle is closed only after Run returns, so the file stays held for the whole run.
    CloseHandle(holder);

    EXPECT_EQ(m_host.Statuses(), (Strings{L"Fail"}));
    const std::wstring& note = m_host.Document.GetFile(0)->GetNote();
    // The first line of the note holds the path; the reason is everything after it.
    const std::wstring reason = note.substr(note.find(L'\n') + 1);
    // "Open: " has six characters, so a size above 8 requires at least three characters of reason
    // after it.
    EXPECT_TRUE(reason.starts_with(L"Open: ") && reason.size() > 8) << testing::PrintToString(note);
}

TEST_F(RunBatchTest, FailedAndStoppedFilesRunFromTheStartWhateverTheirCheckMark) {
    AddWorkbook(L"failed.xlsx", L"Fail");
    AddWorkbook(L"given-up.xlsx", L"Fail: kept by hand");
    // The stopped entry is unchecked but still runs, and the Fail entry that carries its own text
    // is left as it is.
    AddWorkbook(L"stopped.xlsx", L"Stop").SetChecked(false);
    AddOperation(L"A");
    AddOperation(L"B");

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_journal, (Strings{L"failed.xlsx A", L"failed.xlsx B", L"stopped.xlsx A", L"stopped.xlsx B"}));
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Fail: kept by hand", L"Completed"}));
}

TEST_F(RunBatchTest, AFailingOperationEndsItsFileAndTheRunGoesOn) {
    AddWorkbook(L"one.xlsx");
    AddWorkbook(L"two.xlsx");
    AddOperation(L"A");
    // B records itself and then returns false, so C never runs for either file.
    AddOperation(L"B").Failing();
    AddOperation(L"C");

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_journal, (Strings{L"one.xlsx A", L"one.xlsx B", L"two.xlsx A", L"two.xlsx B"}));
    // The error status names the failing operation as 2 of 3 before the file ends as Fail.
    EXPECT_EQ(m_host.Shown, (Strings{L"0:Processing: 1/3", L"0:Error Stop: 2/3", L"0:Fail",  //
                                     L"1:Processing: 1/3", L"1:Error Stop: 2/3", L"1:Fail"}));
    // An operation that gave no error text is still named.
    EXPECT_EQ(m_host.Document.GetFile(0)->GetNote(), L"Operation 2 (Null): failed without giving a reason\n");
}

TEST_F(RunBatchTest, AStopBetweenFilesMarksTheNextOneWhichLaterStartsOver) {
    AddWorkbook(L"one.xlsx");
    AddWorkbook(L"two.xlsx");
    AddWorkbook(L"three.xlsx");
    AddOperation(L"A");
    AddOperation(L"B");
    // Stop pressed the moment the first file shows its final status.
    m_host.OnRefresh = [this](std::size_t index, const std::wstring& status) {
        if (index == 0 && status == L"Completed") m_context.StopRequest.store(RunContext::kStop);
    };

    EXPECT_TRUE(Run());
    // The entry after the completed one is marked Stop without being opened, and three.xlsx keeps
    // Unprocessed.
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Stop", L"Unprocessed"}));
    EXPECT_EQ(m_host.Document.GetFile(1)->GetNote(), L"Stop");
    EXPECT_EQ(m_host.Shown.back(), L"1:Stop");
    EXPECT_EQ(m_journal, (Strings{L"one.xlsx A", L"one.xlsx B"}));

    m_host.OnRefresh = nullptr;
    m_journal.clear();
    // With the hook cleared, the second run executes two.xlsx from A, because Stop entries start
    // over, and then runs three.xlsx.
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_journal, (Strings{L"two.xlsx A", L"two.xlsx B", L"three.xlsx A", L"three.xlsx B"}));
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Completed", L"Completed"}));
}

TEST_F(RunBatchTest, AStopDuringOperationTwoOfThreeResumesAtThree) {
    AddWorkbook(L"one.xlsx");
    AddWorkbook(L"two.xlsx");
    AddOperation(L"A");
    // B stores the stop while it executes; the runner acts on it after B returns, so one.xlsx
    // records operation 3 of 3 as the next one to run.
    AddOperation(L"B").RequestingOnce(RunContext::kStop);
    AddOperation(L"C");

    EXPECT_TRUE(Run());
    EXPECT_EQ(m_journal, (Strings{L"one.xlsx A", L"one.xlsx B"}));
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Stop at: 3/3", L"Unprocessed"}));
    EXPECT_EQ(m_host.Document.GetFile(0)->GetNote(), L"Stop at: 3/3");
    EXPECT_EQ(m_host.Shown, (Strings{L"0:Processing: 1/3", L"0:Stop at: 3/3"}));

    m_journal.clear();
    EXPECT_TRUE(Run());
    // The resumed run executes only C for one.xlsx and then runs two.xlsx in full.
    EXPECT_EQ(m_journal, (Strings{L"one.xlsx C", L"two.xlsx A", L"two.xlsx B", L"two.xlsx C"}));
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Completed"}));
}

TEST_F(RunBatchTest, AStopOrQuitAfterTheLastOperationCompletesTheFile) {
    for (const std::int32_t request : {RunContext::kStop, RunContext::kQuit}) {
        // Each pass starts from an empty document and journal; CopyWorkbook overwrites the copies
        // left by the previous pass.
        m_host.Document.RemoveAllFiles();
        m_host.Document.RemoveAllOperations();
        m_journal.clear();
        AddWorkbook(L"one.xlsx");
        AddWorkbook(L"two.xlsx");
        AddOperation(L"A");
        AddOperation(L"B").RequestingOnce(request);

        EXPECT_TRUE(Run());
        // "Stop at: 3/2" would have run A and B again on the next run.
        EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Stop"})) << request;
        EXPECT_EQ(m_journal, (Strings{L"one.xlsx A", L"one.xlsx B"}));

        m_journal.clear();
        EXPECT_TRUE(Run());
        // two.xlsx, marked Stop, runs from the start on the next run.
        EXPECT_EQ(m_journal, (Strings{L"two.xlsx A", L"two.xlsx B"})) << request;
    }
}

TEST_F(RunBatchTest, AQuitWithinAFileRecordsWhereToResume) {
    AddWorkbook(L"one.xlsx");
    AddWorkbook(L"two.xlsx", L"Fail");
    AddOperation(L"A");
    AddOperation(L"B").RequestingOnce(RunContext::kQuit);
    AddOperation(L"C");

    EXPECT_TRUE(Run());
    EXPECT_EQ(m_journal, (Strings{L"one.xlsx A", L"one.xlsx B"}));
    // A quit ends the run without marking the next entry, so two.xlsx keeps its Fail status.
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Stop at: 3/3", L"Fail"}));
    // After a quit, the host is still switched back to not running.
    EXPECT_EQ(m_host.RunningSwitches, (std::vector<bool>{true, false}));

    m_journal.clear();
    EXPECT_TRUE(Run());
    // The Fail entry runs from its first operation once one.xlsx has resumed at C.
    EXPECT_EQ(m_journal, (Strings{L"one.xlsx C", L"two.xlsx A", L"two.xlsx B", L"two.xlsx C"}));
}

TEST_F(RunBatchTest, AStopBetweenFilesLeavesFinishedAndResumableEntriesAsTheyAre) {
    AddWorkbook(L"one.xlsx");
    AddWorkbook(L"done.xlsx", L"Completed");
    AddWorkbook(L"gave-up.xlsx", L"Error Stop: 1/2");
    AddWorkbook(L"halfway.xlsx", L"Stop at: 2/2");
    AddOperation(L"A");
    AddOperation(L"B");
    // The hook stops the run when the entry whose path ends with the given name shows Completed;
    // it captures the name by value because it is called long after stopAfter returns.
    const auto stopAfter = [this](const std::wstring& finished) {
        m_host.OnRefresh = [this, finished](std::size_t index, const std::wstring& status) {
            if (status == L"Completed" && m_host.Document.GetFile(index)->GetPath().ends_with(finished))
                m_context.StopRequest.store(RunContext::kStop);
        };
    };

    stopAfter(L"one.xlsx");
    EXPECT_TRUE(Run());
    // After one.xlsx, the next entry is already Completed, so nothing is marked Stop and the Error
    // Stop and Stop at entries keep their statuses.
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Completed", L"Error Stop: 1/2", L"Stop at: 2/2"}));
    EXPECT_EQ(m_host.Finished, (std::vector<std::size_t>{0}));  // only what changed is reported

    // The entry next in line after a skipped one: a resume point is kept.
    m_host.Document.GetFile(0)->SetStatus(L"Completed");
    m_host.Document.GetFile(2)->SetStatus(L"Completed");
    // done.xlsx is set back to Unprocessed so that it runs and triggers the stop, and with
    // gave-up.xlsx now Completed the next entry in line is halfway.xlsx.
    m_host.Document.GetFile(1)->SetStatus(L"Unprocessed");
    stopAfter(L"done.xlsx");
    m_journal.clear();
    EXPECT_TRUE(Run());
    // halfway.xlsx keeps "Stop at: 2/2" instead of being marked Stop.
    EXPECT_EQ(m_host.Statuses(), (Strings{L"Completed", L"Completed", L"Completed", L"Stop at: 2/2"}));
    EXPECT_EQ(m_journal, (Strings{L"done.xlsx A", L"done.xlsx B"}));

    m_host.OnRefresh = nullptr;
    m_journal.clear();
    EXPECT_TRUE(Run());
    // Because the resume point was kept, only B runs for halfway.xlsx.
    EXPECT_EQ(m_journal, (Strings{L"halfway.xlsx B"}));
}
