#pragma once
// The intrusive record a suspended coroutine leaves in a wait list. It lives inside the awaiter, and
// so inside the suspended coroutine frame: waiting allocates nothing, and destroying the frame
// unlinks the record wherever it is queued. Main thread only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace Engine::Detail {

struct RoutineState;

// What to destroy when a suspended frame will never be resumed (its scheduler goes away, or the
// task it waits for can no longer complete). A frame of a started routine is stopped through its
// routine; any other frame is destroyed from the outermost frame that owns it.
struct FrameOwner {
    RoutineState* routine = nullptr; // does not own; set while the frame belongs to a started routine
    std::coroutine_handle<> root;    // the outermost frame when there is no routine
};

// Destroys the owner of a frame that will never be resumed (defined with the scheduler).
void AbandonFrame(const FrameOwner& owner) noexcept;

enum class WaitKind : std::uint8_t {
    Ready,         // due at the next pass
    Frames,        // due once the scheduler's frame index reaches `frame`
    ScaledTime,    // due once scaled time reaches `target`, in a later frame
    UnscaledTime,  // due once unscaled time reaches `target`, in a later frame
    Until,         // due once the predicate in `data` is true, in a later frame
    While,         // due once the predicate in `data` is false, in a later frame
    Delay,         // a timer (`scaled` picks the clock) that a cancellation token in `data` can end early
    EndOfFrame,    // due at the end of the frame
    Completion,    // queued on a task or a routine, resumed when it ends
};

struct WaitNode {
    WaitNode* prev = nullptr;
    WaitNode* next = nullptr;
    std::size_t* counter = nullptr; // the owning list's size while linked into a counted list

    std::coroutine_handle<> handle; // the frame to resume
    FrameOwner owner;

    WaitKind kind = WaitKind::Ready;
    bool scaled = true;             // Delay only
    bool canceled = false;          // set when a Delay ended by cancellation
    std::int64_t frame = 0;         // the scheduler frame the wait began in (or is due in, for Frames)
    double target = 0;              // seconds on the clock the kind names
    const void* data = nullptr;     // predicate or cancellation token, owned by the awaiter
    std::exception_ptr error;       // a predicate that threw: rethrown into the waiter

    WaitNode() = default;
    // A copied awaiter starts unqueued.
    WaitNode(const WaitNode& other)
        : kind(other.kind), scaled(other.scaled), target(other.target), data(other.data) {}
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode() { Unlink(); }

    bool Linked() const { return next != nullptr; }

    void Unlink() noexcept {
        if (!next) return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
        if (counter) --*counter;
        counter = nullptr;
    }
};

// A circular list with a sentinel: a node unlinks itself without knowing its list.
class WaitList {
public:
    explicit WaitList(std::size_t* counter = nullptr) : counter_(counter) { head_.prev = head_.next = &head_; }
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() {
        while (!Empty()) PopFront();
        head_.prev = head_.next = nullptr;
    }

    bool Empty() const { return head_.next == &head_; }
    WaitNode* Front() const { return Empty() ? nullptr : head_.next; }

    void PushBack(WaitNode* node) noexcept {
        node->Unlink();
        node->prev = head_.prev;
        node->next = &head_;
        head_.prev->next = node;
        head_.prev = node;
        node->counter = counter_;
        if (counter_) ++*counter_;
    }

    // Moves every node of `other` to the end of this list; both lists must share one counter.
    void TakeAll(WaitList& other) noexcept {
        if (other.Empty()) return;
        WaitNode* first = other.head_.next;
        WaitNode* last = other.head_.prev;
        other.head_.prev = other.head_.next = &other.head_;
        first->prev = head_.prev;
        head_.prev->next = first;
        last->next = &head_;
        head_.prev = last;
    }

    WaitNode* PopFront() noexcept {
        if (Empty()) return nullptr;
        WaitNode* node = head_.next;
        node->Unlink();
        return node;
    }

private:
    WaitNode head_;
    std::size_t* counter_;
};

} // namespace Engine::Detail
