// The two ways an automation call can fail inside a member handler. Invoke
// catches both and turns them into its HRESULT.
#pragma once

#include <windows.h>

#include <exception>
#include <optional>
#include <string>

namespace sheetserver {

// The call itself is malformed (argument count, type, a required argument
// left out, ...). Invoke returns the HRESULT as it stands and, when the
// fault lies with one argument, reports that argument's index in rgvarg.
class DispatchError : public std::exception {
public:
    explicit DispatchError(HRESULT hr, std::optional<UINT> argIndex = std::nullopt)
        : hr_(hr), argIndex_(argIndex) {}

    HRESULT Result() const { return hr_; }
    std::optional<UINT> ArgIndex() const { return argIndex_; }
    const char* what() const noexcept override { return "malformed automation call"; }

private:
    HRESULT hr_;
    std::optional<UINT> argIndex_;
};

// The call was understood but could not be carried out (a file that does
// not open, an index out of range, ...). Invoke answers DISP_E_EXCEPTION and
// describes the failure in the caller's EXCEPINFO.
class CallFailure : public std::exception {
public:
    explicit CallFailure(std::wstring description, HRESULT code = E_FAIL)
        : description_(std::move(description)), code_(code) {}

    const std::wstring& Description() const { return description_; }
    HRESULT Code() const { return code_; }
    const char* what() const noexcept override { return "automation call failed"; }

private:
    std::wstring description_;
    HRESULT code_;
};

}  // namespace sheetserver
