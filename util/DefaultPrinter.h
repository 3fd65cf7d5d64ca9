// The system's default printer, read and changed through the print spooler.
#pragma once
#include <string>

// The default printer's name; empty when there is none.
std::wstring GetDefaultPrinterName();
// False, with the default left as it was, when the spooler refuses the name.
bool SetDefaultPrinterName(const std::wstring& name);

// Makes a printer the default for its lifetime and puts the one that was
// default back when it ends, on every path out of the scope that holds it.
class CDefaultPrinterSwitch {
public:
    explicit CDefaultPrinterSwitch(const std::wstring& printer);
    ~CDefaultPrinterSwitch();

    CDefaultPrinterSwitch(const CDefaultPrinterSwitch&) = delete;
    CDefaultPrinterSwitch& operator=(const CDefaultPrinterSwitch&) = delete;

    // Whether the printer asked for is now the default.
    bool Switched() const { return switched_; }

private:
    std::wstring previous_;
    bool switched_ = false;
};
