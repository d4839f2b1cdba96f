#pragma once
// The coroutine machinery under one name. The browser build's standard library (clang 14's libc++) still
// keeps it in std::experimental; the compiler finds the traits there, so only the names the engine spells
// need bringing over.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
