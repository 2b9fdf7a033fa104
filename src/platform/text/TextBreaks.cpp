#include "platform/text/TextBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>

#include "platform/text/Utf8.h"

namespace platform {

// One ICU break iterator over [start, end) of the text, opened again further on as it is asked.
class TextBreaks::Window {
    // ICU's handles, closed with their owner (members of a class with linkage, so not file-local).
    struct TextCloser {
        void operator()(UText* t) const { utext_close(t); }
    };
    struct IteratorCloser {
        void operator()(UBreakIterator* b) const { ubrk_close(b); }
    };

  public:
    explicit Window(UBreakIteratorType type) : type_(type) {}

    // The first boundary after `from` that ICU gives with kWindow - kReach bytes of what follows
    // in view, or 0 when there is none within reach; `status` is its rule status.
    size_t Following(std::string_view text, size_t from, int& status) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1 || !open_ || from < start_ || from >= end_) Open(text, from);
            if (!iterator_) return 0;
            const int32_t b = ubrk_following(iterator_.get(), static_cast<int32_t>(from - start_));
            if (b != UBRK_DONE) {
                const size_t at = start_ + static_cast<size_t>(b);
                if (at > from && (end_ == text.size() || at <= start_ + kReach)) {
                    status = ubrk_getRuleStatus(iterator_.get());
                    return at;
                }
            }
            if (start_ == from) break; // it was seen from its start: there is none within reach
        }
        return 0;
    }

    // The last boundary before `at`, seen from `floor` (a boundary): 0 when there is none after floor.
    size_t Preceding(std::string_view text, size_t floor, size_t at) {
        if (!open_ || start_ != floor) Open(text, floor);
        if (!iterator_ || at > end_) return 0;
        const int32_t b = ubrk_preceding(iterator_.get(), static_cast<int32_t>(at - start_));
        return b == UBRK_DONE || b <= 0 ? 0 : start_ + static_cast<size_t>(b);
    }

  private:
    void Open(std::string_view text, size_t start) {
        start_ = start;
        end_ = std::min(text.size(), start + kWindow);
        open_ = true;
        UErrorCode status = U_ZERO_ERROR;
        UText* t =
            utext_openUTF8(utext_.get(), text.data() + start, static_cast<int64_t>(end_ - start), &status);
        if (!utext_) utext_.reset(t);
        if (U_SUCCESS(status) && !iterator_) iterator_.reset(ubrk_open(type_, "", nullptr, 0, &status));
        if (U_SUCCESS(status) && iterator_) ubrk_setUText(iterator_.get(), utext_.get(), &status);
        // Without ICU's data there are no boundaries but the cuts of our own.
        if (U_FAILURE(status)) iterator_.reset();
    }

    UBreakIteratorType type_;
    std::unique_ptr<UText, TextCloser> utext_;
    std::unique_ptr<UBreakIterator, IteratorCloser> iterator_;
    size_t start_ = 0, end_ = 0;
    bool open_ = false;
};

TextBreaks::TextBreaks(std::string_view utf8)
    : text_(utf8), lines_(std::make_unique<Window>(UBRK_LINE)),
      clusters_(std::make_unique<Window>(UBRK_CHARACTER)) {}

TextBreaks::~TextBreaks() = default;

namespace {
// The last code point boundary at or before `limit`, past `from`.
size_t CodePointCut(std::string_view text, size_t from, size_t limit) {
    size_t i = from;
    Utf8::Decode(text, i);
    while (i < text.size()) {
        size_t j = i;
        Utf8::Decode(text, j);
        if (j > limit) break;
        i = j;
    }
    return i;
}
} // namespace

TextBreaks::Break TextBreaks::NextLineBreak(size_t from) {
    Break b;
    if (from >= text_.size()) {
        b.at = text_.size();
        return b;
    }
    int status = 0;
    b.at = lines_->Following(text_, from, status);
    if (b.at > from) {
        b.hard = status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT;
        return b;
    }
    // A word longer than the reach: cut it at the last cluster within reach.
    b.forced = true;
    const size_t limit = std::min(text_.size(), from + kReach);
    b.at = clusters_->Preceding(text_, from, limit + 1);
    if (b.at <= from) b.at = CodePointCut(text_, from, limit);
    return b;
}

size_t TextBreaks::NextCluster(size_t from) {
    if (from >= text_.size()) return text_.size();
    int status = 0;
    const size_t at = clusters_->Following(text_, from, status);
    if (at > from) return at;
    return CodePointCut(text_, from, std::min(text_.size(), from + kReach));
}

} // namespace platform
