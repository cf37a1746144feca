/*
 * Keeps finished damage numbers for reuse, in one pool for each pair of template name and
 * container. Take hands out a waiting text or instantiates one and marks it with its pool's
 * holder; Finish uses that mark to find the pool again, switches the text off and moves it under
 * the holder. The caller still has to call Init on what Take returns. The pools are static and are
 * emptied when the process statics are reset.
 */
#include "UI/FloatingTextPool.h"

#include <string>
#include <vector>

#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Object.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "UI/FloatingText.h"

namespace Vorad::UI {

namespace {
struct Waiting {
    std::string templateName;
    // Half of the pool's key; once the container is destroyed, the next Take drops the entry.
    Platform::Ref<Platform::Transform> container;
    Platform::Ref<Platform::GameObject> holder; // switched off, beside the container
    std::vector<Platform::Ref<FloatingText>> texts;
};

struct Statics {
    std::vector<Waiting> pools;
};

Statics& S() {
    static Statics s;
    static const bool registered = [] {
        Platform::ProcessStatics::OnReset([] { s = Statics{}; });
        return true;
    }();
    (void)registered;
    return s;
}

Waiting* Find(std::string_view templateName, const Platform::Transform* container) {
    for (Waiting& w : S().pools)
        if (w.container.Get() == container && w.templateName == templateName) return &w;
    return nullptr;
}
} // namespace

FloatingText* FloatingTextPool::Take(std::string_view templateName, Platform::Transform* container) {
    if (!container) return nullptr;
    // Done before Find, because erasing shifts the entries and would leave a pointer into the
    // vector aimed at the wrong pool.
    std::erase_if(S().pools, [](const Waiting& w) { return !w.container || !w.holder; });
    Waiting* pool = Find(templateName, container);
    if (pool) {
        while (!pool->texts.empty()) {
            FloatingText* text = pool->texts.back().Get();
            pool->texts.pop_back();
            // A waiting text can have been destroyed along with its holder's scene objects, so
            // dead entries are thrown away until a live one turns up.
            if (!text || text->IsDestroying()) continue;
            // Moved out of the switched-off holder first; while under it, the text could not
            // become active.
            text->transform()->SetParent(container, false);
            text->gameObject()->SetActive(true);
            return text;
        }
    }
    Platform::GameObject* object = Platform::Instantiate(templateName, container);
    FloatingText* text = object ? object->GetComponent<FloatingText>() : nullptr;
    // Returns before a pool is made, so a template that fails to give a FloatingText leaves no
    // empty holder behind.
    if (!text) return nullptr;
    if (!pool) {
        Waiting w;
        w.templateName = std::string(templateName);
        w.container = Platform::Ref<Platform::Transform>(container);
        Platform::GameObject* holder = Platform::GameObject::Create("FloatingTextPool", container->Parent());
        holder->SetActive(false);
        w.holder = Platform::Ref<Platform::GameObject>(holder);
        S().pools.push_back(std::move(w));
        // Taken after the push, since growing the vector may move its entries.
        pool = &S().pools.back();
    }
    // Without this mark Finish would destroy the text instead of keeping it.
    text->pooledIn = pool->holder;
    return text;
}

void FloatingTextPool::Finish(FloatingText& text) {
    Platform::GameObject* holder = text.pooledIn.Get();
    Waiting* pool = nullptr;
    for (Waiting& w : S().pools)
        if (holder && w.holder.Get() == holder) pool = &w;
    // No match means the text was never pooled or its pool has since been dropped.
    if (!pool || text.IsDestroying()) {
        Platform::Destroy(text.gameObject());
        return;
    }
    text.gameObject()->SetActive(false);
    text.transform()->SetParent(holder->transform(), false);
    pool->texts.emplace_back(&text);
}

} // namespace Vorad::UI
