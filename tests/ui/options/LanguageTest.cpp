// The interface language: the language dialog switching the resource module
// to the French and Chinese libraries (menus, dialogs, tool bar labels and
// tips), a missing library leaving English, and the library replaced by a
// switch freed.
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/framework/ResourceModule.h"
#include "ui/framework/UniqueHandles.h"
#include "ui/options/DialogLanguage.h"
#include "ui/options/LanguageLibrary.h"
#include "ui/support/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::wstring MenuText(HMENU menu, UINT position) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// What the main window loads from the resource module in the current
// language.
struct MainWindowTexts {
    std::wstring firstMenu;  // the main menu's first popup
    std::wstring runItem;    // the "Run" popup's first item
    std::wstring newLabel;   // tool bar label of New
    std::wstring stopTip;    // tool bar tip of Stop
};

MainWindowTexts ReadMainWindowTexts() {
    MainWindowTexts texts;
    UniqueMenu menu(LoadResourceMenu(IDR_MAINFRAME));
    texts.firstMenu = MenuText(menu.get(), 0);
    texts.runItem = MenuText(GetSubMenu(menu.get(), 4), 0);
    texts.newLabel = LoadResourceString(IDS_LABEL_NEW);
    texts.stopTip = LoadResourceString(IDM_STOP);
    return texts;
}

// The language dialog as shown.
struct DialogTexts {
    std::wstring title;
    std::wstring listLabel;
};

// Runs the language dialog, records what it showed, and chooses the entry at
// `index`. Returns the dialog's result.
INT_PTR ChooseLanguage(int index, DialogTexts& shown) {
    const DWORD uiThread = GetCurrentThreadId();
    CDialogLanguage dialog(nullptr);
    uitest::CDriverThread driver([&] {
        HWND window = uitest::WaitForThreadWindow(uiThread);
        if (!window) return;
        shown.title = uitest::WindowText(window);
        shown.listLabel = uitest::WindowText(GetWindow(window, GW_CHILD));
        HWND list = GetDlgItem(window, IDC_LANGUAGE_LIST);
        if (SendMessageW(list, LB_GETCOUNT, 0, 0) == 3 && SendMessageW(list, LB_GETCURSEL, 0, 0) == 0)
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        uitest::PressButton(window, IDOK);
    });
    return dialog.DoModal();
}

// True when nothing is mapped any more where the library was.
bool IsUnmapped(HMODULE library) {
    // Resource-only images carry flags in the low bits of their handle.
    auto* base = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(library) & ~std::uintptr_t{3});
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(base, &region, sizeof(region)) && region.State == MEM_FREE;
}

class Language : public ::testing::Test {
protected:
    void TearDown() override { ReleaseLanguageLibrary(); }
};

}  // namespace

TEST_F(Language, TheDialogSwitchesMenusDialogsAndToolBarTextsToFrenchThenChineseThenEnglish) {
    struct Step {
        int choice;                 // the list entry chosen
        DialogTexts dialogBefore;   // the dialog, in the language before
        MainWindowTexts after;      // the main window's texts, in the chosen one
    };
    const Step steps[] = {
        {2,
         {L"Quorvel - Language", L"Available Language:"},
         {L"Projet", L"Exécuter", L"Nouveau", L"Arrêter le projet en cours d'exécution"}},
        {1, {L"Quorvel - Langue", L"Langues disponibles :"}, {L"项目", L"运行", L"新建", L"停止正在运行的项目"}},
        {0, {L"Quorvel - 语言", L"可用语言："}, {L"Project", L"Run", L"New", L"Stop current running project"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choice);
        DialogTexts shown;
        ASSERT_EQ(ChooseLanguage(step.choice, shown), 1);
        EXPECT_EQ(shown.title, step.dialogBefore.title);
        EXPECT_EQ(shown.listLabel, step.dialogBefore.listLabel);
        const MainWindowTexts texts = ReadMainWindowTexts();
        EXPECT_EQ(texts.firstMenu, step.after.firstMenu);
        EXPECT_EQ(texts.runItem, step.after.runItem);
        EXPECT_EQ(texts.newLabel, step.after.newLabel);
        EXPECT_EQ(texts.stopTip, step.after.stopTip);
    }
    EXPECT_EQ(LoadedLanguageLibrary(), nullptr);
}

TEST_F(Language, AMissingLibraryLeavesEnglishEvenWithOneInTheCurrentFolder) {
    // The test's own folder (the current folder under CTest) holds both
    // libraries; an empty program folder must still give English, as the
    // search path is never used.
    const std::wstring emptyFolder = testsupport::ScratchDir(L"language-missing");
    ASSERT_TRUE(SwitchLanguage(UiLanguage::ChineseSimplified));
    HMODULE chinese = LoadedLanguageLibrary();
    EXPECT_FALSE(SwitchLanguage(UiLanguage::French, emptyFolder));
    EXPECT_EQ(LoadedLanguageLibrary(), nullptr);
    EXPECT_EQ(GetResourceModule(), GetProgramModule());
    EXPECT_EQ(LoadResourceString(IDS_LABEL_NEW), L"New");
    EXPECT_TRUE(IsUnmapped(chinese));
}

TEST_F(Language, SwitchingFromChineseToFrenchFreesTheChineseLibrary) {
    ASSERT_TRUE(SwitchLanguage(UiLanguage::ChineseSimplified));
    HMODULE chinese = LoadedLanguageLibrary();
    ASSERT_NE(chinese, nullptr);
    EXPECT_FALSE(IsUnmapped(chinese));
    ASSERT_TRUE(SwitchLanguage(UiLanguage::French));
    EXPECT_NE(LoadedLanguageLibrary(), chinese);
    EXPECT_TRUE(IsUnmapped(chinese));
    EXPECT_EQ(LoadResourceString(IDS_LABEL_STOP), L"Arrêter");
}
