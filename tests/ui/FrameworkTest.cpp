// The window framework on real windows: handler lists, messages during
// creation, nested modal dialogs, control wrappers and the resource module.
#include "FrameworkTestIds.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/ListView.h"
#include "ui/framework/ResourceModule.h"
#include "ui/framework/WindowImpl.h"
#include "ui/support/UiDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"QuorvelFrameworkTest";
constexpr UINT kCommand = 4000;
constexpr UINT kProbeMessage = WM_APP + 7;

// The framework's class procedure routes this class's messages to the CWindowImpl object. The
// result is ignored, so tests that register again keep the first registration.
void RegisterTestClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CWindowImpl::ClassWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
}

class CRecordingWindow : public CWindowImpl {
public:
    std::vector<std::string> Calls;

    CRecordingWindow() {
        // Registered before creation: creation messages must not reach them.
        AddMessageHandler(WM_NCCREATE, &CRecordingWindow::OnCreation);
        AddMessageHandler(WM_CREATE, &CRecordingWindow::OnCreation);
    }

    // Records each call, so the test can show that neither creation message reached it.
    int OnCreation(WPARAM, LPARAM) {
        Calls.push_back("creation");
        return 1;
    }
    int FirstCommand(WPARAM id, LPARAM) {
        Calls.push_back("first " + std::to_string(id));
        return 0;
    }
    int SecondCommand(WPARAM, LPARAM) {
        Calls.push_back("second");
        return 7;
    }
    int ThirdCommand(WPARAM, LPARAM) {
        Calls.push_back("third");
        return 1;
    }
    int FirstMessage(WPARAM wParam, LPARAM lParam) {
        Calls.push_back("message " + std::to_string(wParam) + "," + std::to_string(lParam));
        return 0;
    }
    int SecondMessage(WPARAM, LPARAM) { return 9; }

    // Falls back to DefWindowProcW when the framework returns 0, that is, when no handler
    // answered.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT answer = CWindowImpl::WindowProc(message, wParam, lParam);
        return answer ? answer : DefWindowProcW(message, wParam, lParam);
    }

protected:
    // The handlers are added after creation in this order. For kCommand, FirstCommand answers 0,
    // SecondCommand 7 and ThirdCommand 1, so the chain stops at SecondCommand and ThirdCommand
    // never runs. The null registration must leave the other handlers working.
    void OnCreated() override {
        Calls.push_back("created");
        AddCommandHandler(kCommand, &CRecordingWindow::FirstCommand);
        AddCommandHandler(kCommand + 1, &CRecordingWindow::ThirdCommand);
        AddCommandHandler(kCommand, &CRecordingWindow::SecondCommand);
        AddCommandHandler(kCommand, &CRecordingWindow::ThirdCommand);
        AddMessageHandler(kProbeMessage, &CRecordingWindow::FirstMessage);
        AddMessageHandler(kProbeMessage, &CRecordingWindow::SecondMessage);
        AddMessageHandler(nullptr);
    }
};

TEST(WindowFramework, HandlersRunInOrderUntilOneAnswersAndCreationMessagesGetTheDefault) {
    RegisterTestClass();
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(kClassName, L"Recording", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr));
    // WM_NCCREATE went to DefWindowProcW, which stored the title; a handler
    // answering it would have left the title empty.
    EXPECT_EQ(window.GetWindowTextW(), L"Recording");
    // Only OnCreated was recorded: the handlers added in the constructor saw neither creation
    // message.
    ASSERT_EQ(window.Calls, (std::vector<std::string>{"created"}));
    EXPECT_EQ(GetWindowLongPtrW(window.GetHandle(), GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&window));

    window.Calls.clear();
    // The first handler returns 0 and the chain goes on. The second returns 7, which ends the
    // chain and becomes the message's result. The handler for kCommand + 1 is not involved.
    EXPECT_EQ(window.SendMessageW(WM_COMMAND, MAKEWPARAM(kCommand, BN_CLICKED), 0), 7);
    EXPECT_EQ(window.Calls, (std::vector<std::string>{"first 4000", "second"}));

    window.Calls.clear();
    // FirstMessage sees the raw wParam and lParam and returns 0, and SecondMessage answers 9.
    EXPECT_EQ(window.SendMessageW(kProbeMessage, 3, 4), 9);
    EXPECT_EQ(window.Calls, (std::vector<std::string>{"message 3,4"}));

    // A message nobody handles answers 0; the window object forgets its
    // window when it is destroyed from outside.
    EXPECT_EQ(window.SendMessageW(WM_APP + 99, 0, 0), 0);
    HWND handle = window.GetHandle();
    ASSERT_TRUE(DestroyWindow(handle));
    EXPECT_EQ(window.GetHandle(), nullptr);
}

class CInnerDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::vector<UINT> Commands;
    bool WasTopOfStack = false;

protected:
    INT_PTR OnCommand(WPARAM wParam, LPARAM) override {
        Commands.push_back(LOWORD(wParam));
        // ModalStack lists the open modal dialogs with the newest last. While it handles a
        // command, the inner dialog checks that it is on top.
        WasTopOfStack = !ModalStack().empty() && ModalStack().back() == this;
        // As the results below show, IDOK and IDCANCEL end the dialog with that result, while the
        // probe command passes through and the dialog stays open.
        return RouteOkCancel(wParam);
    }
};

class COuterDialog : public CDialog {
public:
    static constexpr UINT kOpenInner = 3001;
    static constexpr UINT kProbe = 3002;

    using CDialog::CDialog;
    std::vector<UINT> Commands;
    INT_PTR InnerResult = -5;
    bool TopWhenProbed = false;
    CButton Check;

protected:
    INT_PTR OnInitDialog(WPARAM, LPARAM) override {
        // The check box comes from the dialog template. The wrapper is attached by identifier and
        // checked during initialisation, and the driver thread reads the state back.
        Check.SetOwner(this);
        Check.SetId(IDC_CHECK);
        RegisterControl(&Check);
        Check.SetCheck(BST_CHECKED);
        return 0;
    }
    INT_PTR OnCommand(WPARAM wParam, LPARAM) override {
        Commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == kProbe) TopWhenProbed = ModalStack().back() == this;
        // DoModal runs the inner dialog's message loop inside this handler, so this OnCommand does
        // not return until the inner dialog ends.
        if (LOWORD(wParam) == kOpenInner) InnerResult = Inner.DoModal();
        return RouteOkCancel(wParam);
    }

public:
    CInnerDialog Inner{IDD_INNER, this};
};

TEST(WindowFramework, NestedDialogTakesTheMessagesUntilItEndsThenTheOuterAgain) {
    COuterDialog outer(IDD_OUTER, nullptr);
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> checkSeen{false};
    // The driver runs on another thread because DoModal blocks the test thread in the dialog's
    // loop. It posts the open command, since sending it would block until the nested dialog
    // closed.
    uitest::CDriverThread driver([&] {
        HWND outerWindow = uitest::WaitForThreadWindow(uiThread, L"Outer dialog");
        if (!outerWindow) return;
        checkSeen = SendDlgItemMessageW(outerWindow, IDC_CHECK, BM_GETCHECK, 0, 0) == BST_CHECKED;
        PostMessageW(outerWindow, WM_COMMAND, COuterDialog::kOpenInner, 0);
        HWND innerWindow = uitest::WaitForThreadWindow(uiThread, L"Inner dialog");
        if (!innerWindow) return;
        // Sent while the inner dialog is open, this probe goes to the inner window, which must
        // find itself on top of the modal stack.
        SendMessageW(innerWindow, WM_COMMAND, COuterDialog::kProbe, 0);
        uitest::PressButton(innerWindow, IDOK);
        uitest::WaitForWindowGone(innerWindow);
        // Once the inner dialog is gone, the outer dialog is on top again.
        SendMessageW(outerWindow, WM_COMMAND, COuterDialog::kProbe, 0);
        uitest::PressButton(outerWindow, IDCANCEL);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_TRUE(checkSeen);
    EXPECT_EQ(outer.InnerResult, IDOK);
    // The inner dialog saw only the probe and OK. The outer dialog saw the open command, its own
    // probe and Cancel, with none of the inner commands.
    EXPECT_EQ(outer.Inner.Commands, (std::vector<UINT>{COuterDialog::kProbe, IDOK}));
    EXPECT_TRUE(outer.Inner.WasTopOfStack);
    EXPECT_EQ(outer.Commands,
              (std::vector<UINT>{COuterDialog::kOpenInner, COuterDialog::kProbe, IDCANCEL}));
    EXPECT_TRUE(outer.TopWhenProbed);
    // Both dialogs left the stack when they ended.
    EXPECT_TRUE(CDialog::ModalStack().empty());
    // The dialog's check box was attached by identifier; its window went
    // with the dialog and the wrapper holds nothing it could destroy.
    EXPECT_FALSE(outer.Check.IsWindow());
}

TEST(WindowFramework, MissingTemplateIsACancel) {
    CDialog missing(IDD_MISSING, nullptr);
    // A template that cannot be found makes DoModal return 0 and leaves nothing on the modal
    // stack.
    EXPECT_EQ(missing.DoModal(), 0);
    EXPECT_TRUE(CDialog::ModalStack().empty());
}

TEST(WindowFramework, ListViewIsCreatedOnceAndControlsAttachedByHandleSurviveTheirWrapper) {
    RegisterTestClass();
    CRecordingWindow parent;
    ASSERT_TRUE(parent.Create(kClassName, L"Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr));
    CListView list;
    ASSERT_TRUE(list.CreateListView(&parent, WS_CHILD | WS_VISIBLE | LVS_REPORT, LVS_EX_FULLROWSELECT));
    HWND first = list.GetHandle();
    // A second CreateListView on the same wrapper fails and keeps the first window and its
    // extended styles, so gridlines are not added.
    EXPECT_FALSE(list.CreateListView(&parent, WS_CHILD | LVS_REPORT, LVS_EX_GRIDLINES));
    EXPECT_EQ(list.GetHandle(), first);
    EXPECT_EQ(list.SendMessageW(LVM_GETEXTENDEDLISTVIEWSTYLE) & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<LRESULT>(LVS_EX_FULLROWSELECT));
    EXPECT_EQ(GetParent(first), parent.GetHandle());

    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"Value", LVCFMT_LEFT, 100);
    ASSERT_EQ(list.InsertItem(0, L"alpha"), 0);
    // 700 characters check that GetItemText returns the whole of a long text.
    const std::wstring longText(700, L'x');
    list.SetItemText(0, 1, longText);
    EXPECT_EQ(list.GetItemText(0, 0), L"alpha");
    EXPECT_EQ(list.GetItemText(0, 1), longText);

    {
        // A wrapper made from an existing handle borrows it, so leaving this scope must not
        // destroy the list view.
        CListView borrowed(first, &parent);
        EXPECT_EQ(borrowed.GetItemCount(), 1);
    }
    EXPECT_TRUE(IsWindow(first));
}

TEST(WindowFramework, CentreWindowUsesTheScreenWithoutAParentAndTheParentOtherwise) {
    RegisterTestClass();
    CRecordingWindow lone;
    ASSERT_TRUE(lone.Create(kClassName, L"Lone", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr));
    // Without a parent the window is centred on the screen, so a 200x100 window starts at half the
    // screen size minus 100 across and 50 down.
    CWindow::CentreWindow(lone.GetHandle(), false);
    RECT rect{};
    lone.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 100);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 50);
    EXPECT_EQ(rect.right - rect.left, 200);

    CRecordingWindow child;
    // GetWindowRect gives screen coordinates for the child too, so its position is compared with
    // the parent's screen rectangle. A 40x20 child sits 20 and 10 short of the parent's centre.
    ASSERT_TRUE(child.Create(kClassName, L"Child", WS_CHILD, 0, 0, 40, 20, &lone, nullptr, nullptr, nullptr));
    CWindow::CentreWindow(child.GetHandle(), false);
    RECT childRect{};
    child.GetWindowRect(&childRect);
    EXPECT_EQ(childRect.left, (rect.left + rect.right) / 2 - 20);
    EXPECT_EQ(childRect.top, (rect.top + rect.bottom) / 2 - 10);
}

TEST(WindowFramework, StringsMissingFromTheLanguageLibraryComeFromTheProgram) {
    // The string exists only in the program's own resources, so after another module is set it
    // must still come from the program.
    EXPECT_EQ(LoadResourceString(IDS_PROGRAM_ONLY), L"Only in the program");
    // A module holding no such string stands in for a language library.
    SetResourceModule(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(GetResourceModule(), GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(LoadResourceString(IDS_PROGRAM_ONLY), L"Only in the program");
    // An identifier found in neither module gives an empty string.
    EXPECT_EQ(LoadResourceString(1599), L"");
    // Passing null makes the program's own module the resource module again.
    SetResourceModule(nullptr);
    EXPECT_EQ(GetResourceModule(), GetModuleHandleW(nullptr));
}

}  // namespace
