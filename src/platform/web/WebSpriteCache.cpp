#include "platform/web/WebSpriteCache.h"

#include <emscripten.h>

#include "platform/log/Log.h"

// clang-format off
EM_JS(void, websprites_load, (int id, const char* url, int later), {
    var s = Module.webSprites;
    if (!s) {
        s = Module.webSprites = { list: [], version: 0, pending: 0, frame: 0, scratch: null, later: [], busy: false };
        // Loading an SVG builds a document on the page's thread: those not needed yet come one at
        // a time when the page has nothing else to do, never in the frame that answers a touch.
        var idle = window.requestIdleCallback || function(f) { return setTimeout(f, 50); };
        s.next = function() {
            s.busy = false;
            while (s.later.length && !s.later[0].start) s.later.shift();
            if (!s.later.length) {
                if (s.tellLoaded) {
                    s.tellLoaded = false;
                    Module.quizPage.spritesAhead();
                }
                return;
            }
            s.busy = true;
            idle(function() {
                var one = s.later.shift();
                if (!one || !one.start) { s.next(); return; }
                one.after = s.next;
                one.start();
            }, { timeout: 4000 });
        };
    }
    var sprite = { img: new Image(), state: 0, w: 0, h: 0, sizes: new Map(), start: null };
    s.list[id] = sprite;
    s.pending++;
    var path = UTF8ToString(url);
    sprite.name = path; // its picture may come from inside the page, by another URL
    var done = function(state) {
        if (sprite.state !== 0) return;
        sprite.state = state;
        s.pending--;
        s.version++;
        if (state === 1 && Module.quizCanvas) Module.quizCanvas.prepare(sprite);
        if (sprite.after) sprite.after();
    };
    sprite.start = function() {
        sprite.start = null;
        // One the page started before the game ran (boot.js): taken as it is, perhaps already decoded.
        var early = Module.quizSprites && Module.quizSprites[path];
        if (early) {
            delete Module.quizSprites[path];
            sprite.img = early.img;
            var take = function() {
                sprite.w = early.w;
                sprite.h = early.h;
                sprite.picture = early.picture || null; // made at its own size while the page waited
                done(early.state);
            };
            if (early.state !== 0) take(); else early.waiting.push(take);
            return;
        }
        sprite.img.onload = function() {
            sprite.w = sprite.img.naturalWidth;
            sprite.h = sprite.img.naturalHeight;
            // Rasterised ahead, so the first frame that draws it does not wait for the browser.
            var ready = function() { done(sprite.w > 0 && sprite.h > 0 ? 1 : 2); };
            if (sprite.img.decode) sprite.img.decode().then(ready, ready); else ready();
        };
        sprite.img.onerror = function() { done(2); };
        sprite.img.src = path;
    };
    if (!later) { sprite.start(); return; }
    s.later.push(sprite);
    if (!s.busy) s.next();
});

// The page is told once the sprites asked for while idle have loaded (at once if there are none).
EM_JS(void, websprites_tell_idle_loaded, (), {
    var s = Module.webSprites;
    if (s && (s.busy || s.later.length)) s.tellLoaded = true;
    else Module.quizPage.spritesAhead();
});

// A sprite that was to come when the page is idle is needed now.
EM_JS(void, websprites_hurry, (int id), {
    var sprite = Module.webSprites.list[id];
    if (sprite && sprite.start) sprite.start();
});

EM_JS(int, websprites_version, (), {
    return Module.webSprites ? Module.webSprites.version : 0;
});

// Loads under way, those the page started ahead for sprites not yet asked for included.
EM_JS(int, websprites_pending, (), {
    var early = Module.quizSprites || {};
    var n = Object.keys(early).filter(function(url) { return early[url].state === 0; }).length;
    return n + (Module.webSprites ? Module.webSprites.pending : 0);
});

// State of a sprite (0 loading, 1 ready, 2 failed) and its natural size into size[0..1].
EM_JS(int, websprites_state, (int id, float* size), {
    var sprite = Module.webSprites.list[id];
    HEAPF32[size >> 2] = sprite.w;
    HEAPF32[(size >> 2) + 1] = sprite.h;
    return sprite.state;
});

EM_JS(int, websprites_any_drawn, (), {
    var s = Module.webSprites;
    return s && s.list.some(function(sprite) { return sprite && sprite.sizes.size > 0; }) ? 1 : 0;
});

// Drops rasterised copies that no drawn frame has used lately.
EM_JS(void, websprites_sweep, (), {
    var s = Module.webSprites;
    if (!s) return;
    s.frame++;
    if (s.frame % 60 !== 0) return;
    var old = s.frame - 180;
    for (var i = 0; i < s.list.length; i++) {
        var sprite = s.list[i];
        if (!sprite) continue;
        sprite.sizes.forEach(function(sized, key) {
            if (sized.used < old) { sprite.sizes.delete(key); return; }
            sized.tints.forEach(function(t, rgb) { if (t.used < old) sized.tints.delete(rgb); });
        });
    }
});
// clang-format on

namespace platform {

WebSpriteCache::WebSpriteCache(std::string assetBase) : assetBase_(std::move(assetBase)) {}

const WebSpriteCache::Sprite& WebSpriteCache::Get(const std::string& name, When when) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        Sprite& s = it->second;
        if (s.later && when == When::Now) {
            s.later = false;
            websprites_hurry(s.id);
        }
        return s;
    }
    Sprite& s = byName_[name];
    s.id = static_cast<int>(names_.size());
    s.later = when == When::Idle;
    names_.push_back(name);
    ++loading_;
    websprites_load(s.id, (assetBase_ + "sprites/" + name + ".svg").c_str(), s.later ? 1 : 0);
    // A sprite the page decoded ahead is drawn from this very frame on.
    if (float size[2] = {0, 0}; websprites_state(s.id, size) == 1) {
        --loading_;
        s.state = State::Ready;
        s.width = size[0];
        s.height = size[1];
    }
    return s;
}

bool WebSpriteCache::Poll() {
    if (loading_ == 0) return false;
    const int version = websprites_version();
    if (version == version_) return false;
    version_ = version;
    bool changed = false;
    for (auto& [name, s] : byName_) {
        if (s.state != State::Loading) continue;
        float size[2] = {0, 0};
        const int state = websprites_state(s.id, size);
        if (state == 0) continue;
        --loading_;
        changed = true;
        if (state == 1) {
            s.state = State::Ready;
            s.width = size[0];
            s.height = size[1];
        } else {
            s.state = State::Missing;
            Log::Error("sprite \"" + name + "\" could not be loaded (" + assetBase_ + "sprites/" + name +
                       ".svg), drawn as a plain rectangle");
        }
    }
    return changed;
}

void WebSpriteCache::TellIdleLoaded() {
    websprites_tell_idle_loaded();
}

bool WebSpriteCache::Settled() const {
    return websprites_pending() == 0;
}

bool WebSpriteCache::AnyDrawn() const {
    return websprites_any_drawn() != 0;
}

void WebSpriteCache::EndFrame() {
    websprites_sweep();
}

} // namespace platform
