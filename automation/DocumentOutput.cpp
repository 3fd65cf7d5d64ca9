/*
 * Sends the save, print and export members with a positional argument list built from Arguments.h,
 * so each parameter up to the last one given is set explicitly. Text arguments live in CVariant
 * holders that free their strings when the call returns; the other arguments own nothing.
 */
#include "automation/DocumentOutput.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/SaveTarget.h"
#include "automation/Variant.h"

bool SendSaveAs(IDispatch* target, const std::wstring& path, long fileFormat, int overwriteMode) {
    CSaveTarget saveTarget(path, overwriteMode);
    // When the overwrite rule refuses the path, SaveAs is never sent and Finish is not reached.
    if (!saveTarget.MaySave()) return false;

    CVariant fileName(TextToVariant(path.c_str()));
    const VARIANT format = MakeLongArg(fileFormat);
    // Empty passwords go as empty text (VT_BSTR), not as omitted arguments, because TextToVariant
    // gives VT_EMPTY only for a null pointer.
    CVariant password(TextToVariant(L""));
    CVariant writePassword(TextToVariant(L""));
    const VARIANT readOnlyRecommended = MakeBoolArg(false);
    const VARIANT createBackup = MakeBoolArg(false);
    const bool saved = DispCall(target, "SaveAs", nullptr,
                                {&fileName, &format, &password, &writePassword, &readOnlyRecommended, &createBackup});
    // Runs after the call whichever way it ended, and is given its outcome.
    saveTarget.Finish(saved);
    return saved;
}

bool SendPrintOutToFile(IDispatch* target, const std::wstring& file) {
    const VARIANT from = MakeIntArg(1);
    const VARIANT to = MakeIntArg(10000);
    const VARIANT copies = MakeIntArg(1);
    const VARIANT preview = MakeVariantBoolArg(false);
    CVariant activePrinter(TextToVariant(L""));
    const VARIANT printToFile = MakeVariantBoolArg(true);
    const VARIANT collate = MakeVariantBoolArg(false);
    CVariant fileName(TextToVariant(file.c_str()));
    // The eight arguments fill PrintOut's parameters in order, From through PrToFileName, with the
    // file name last.
    return DispCall(target, "PrintOut", nullptr,
                    {&from, &to, &copies, &preview, &activePrinter, &printToFile, &collate, &fileName});
}

bool SendPrintOut(IDispatch* target) { return DispCall(target, "PrintOut", nullptr); }

bool SendExportAsFixedFormat(IDispatch* target, int type, const std::wstring& file) {
    const VARIANT typeArg = MakeIntArg(type);
    CVariant fileName(TextToVariant(file.c_str()));
    const VARIANT quality = MakeIntArg(0);  // standard
    const VARIANT includeDocProperties = MakeVariantBoolArg(true);
    const VARIANT ignorePrintAreas = MakeVariantBoolArg(false);
    const VARIANT from = MakeIntArg(1);
    const VARIANT to = MakeIntArg(9999);
    const VARIANT openAfterPublish = MakeVariantBoolArg(false);
    // The arguments follow the member's parameter order, from the type first to OpenAfterPublish
    // last.
    return DispCall(target, "ExportAsFixedFormat", nullptr,
                    {&typeArg, &fileName, &quality, &includeDocProperties, &ignorePrintAreas, &from, &to,
                     &openAfterPublish});
}
