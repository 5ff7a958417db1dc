#pragma once
// The reference host's converter factory and converters: what each kind
// means is in ValueTexts.h. A kind it does not know still gets a converter,
// one that refuses every text, so the module is never handed a null. A kind
// it reads is made once: asked for again, the same converter comes back with
// one more reference, which the caller gives back as before.

#include <string_view>

#include "host/Converters.h"
#include "host/RefPtr.h"

namespace ReferenceHost {

// Told of each text a converter refuses, and of each distance it reads whose
// decimal mark could as well part thousands (ReadMetresMarkMayPartThousands).
class RefusalSink {
public:
    // `converter` is "angle" or "distance"; `text` is as the module sent it.
    virtual void Refused(std::string_view converter, int kind, const wchar_t* text) = 0;
    // The distance converter read such a text as `reading`, which it hands
    // the module now.
    virtual void ReadMarkLikeThousands(double /*reading*/) {}
    // Whether it is told of those at all, asked once for each converter: a
    // sink that is not (the bench host's) spares every distance the look at
    // its mark.
    virtual bool HearsMarksLikeThousands() const { return false; }

protected:
    ~RefusalSink() = default;
};

// `sink` must outlive the factory and every converter it makes.
Plugin::RefPtr<Plugin::IConverterFactory> MakeConverterFactory(RefusalSink& sink);

}  // namespace ReferenceHost
