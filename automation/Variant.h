// A VARIANT that clears itself, for results and for arguments that own
// memory (strings, arrays). It is a VARIANT, so it goes wherever one does.
#pragma once
#include <windows.h>
#include <oleauto.h>

class CVariant : public VARIANT {
public:
    CVariant() noexcept { VariantInit(this); }
    // Takes over a variant built elsewhere (TextToVariant, MakeIntMatrix).
    explicit CVariant(const VARIANT& adopted) noexcept : VARIANT(adopted) {}
    ~CVariant() { VariantClear(this); }

    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;

    void Clear() noexcept { VariantClear(this); }
};
