// The coroutine types under one name: the browser build's libc++ 14 has them only in
// <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace lh::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace lh::co
#else
#include <experimental/coroutine>
namespace lh::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lh::co
#endif
