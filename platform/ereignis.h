#pragma once
// Event guard: no exception may cross Qt's event loop. A fault inside a handler ends that handler,
// is reported in the stop message, and the program goes on with the next event.
#include <QObject>
#include <concepts>
#include <functional>
#include <utility>

namespace kalvo {

namespace ereignis_intern {
// Reports the exception being handled (call only from a catch block). Never throws.
void ausnahme_melden() noexcept;
}  // namespace ereignis_intern

// Runs f; a Gleitkommafehler (or any other exception) is reported with dialoge().stopmeldung(text + ".")
// and swallowed, so no exception crosses Qt's event loop.
template <class F>
void geschuetzt(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ereignis_intern::ausnahme_melden();
  }
}

// A handler takes all of the signal's arguments or none; a member function of the context object's
// class runs on the context object. Reference arguments (`char16_t&`) are the emitter's own object,
// so the handler can change them.
template <class F, class K, class... A>
concept Handler = std::invocable<F&, A&...> || std::invocable<F&> || std::invocable<F&, K*, A&...> ||
    std::invocable<F&, K*>;

// connect() whose slot runs through geschuetzt(): verbinden(sender, &Klasse::signal, kontext, handler).
template <class S, class T, class... A, class K, class F>
requires std::derived_from<K, QObject> && Handler<F, K, A...> QMetaObject::Connection verbinden(S* sender,
                                                                                                void (T::*signal)(A...),
                                                                                                K* kontext, F f) {
  return QObject::connect(sender, signal, kontext, [kontext, f = std::move(f)](A... argumente) mutable {
    static_cast<void>(kontext);  // only a member function as handler needs it (clang warns otherwise)
    geschuetzt([&] {
      if constexpr (std::invocable<F&, A&...>)
        std::invoke(f, argumente...);
      else if constexpr (std::invocable<F&>)
        std::invoke(f);
      else if constexpr (std::invocable<F&, K*, A&...>)
        std::invoke(f, kontext, argumente...);
      else
        std::invoke(f, kontext);
    });
  });
}

}  // namespace kalvo
