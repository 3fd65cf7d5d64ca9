// The one exception the automation layer raises: a string argument could not
// be built (out of memory). Every other failure is a result, never a throw.
#pragma once
#include <windows.h>

#include <exception>

class CComError : public std::exception {
public:
    explicit CComError(HRESULT error) noexcept : error_(error) {}

    HRESULT Error() const noexcept { return error_; }
    const char* what() const noexcept override { return "COM error while building an automation argument"; }

private:
    HRESULT error_;
};
