#pragma once
// Event guard: no exception may cross Qt's event loop. A fault inside a handler ends that handler,
// is reported in the stop message, and the program goes on with the next event.
#include <QObject>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kalvo {

namespace ereignis_intern {
// Reports the exception being handled (call only from a catch block). Never throws.
void ausnahme_melden() noexcept;

template <class Signal> struct Signalart;
template <class R, class K, class... A> struct Signalart<R (K::*)(A...)> { using Argumente = std::tuple<A...>; };
template <class R, class K, class... A> struct Signalart<R (K::*)(A...) const> { using Argumente = std::tuple<A...>; };

// Reference arguments (`char16_t&`) reach the handler as the emitter's own object, so it can change them.
template <class A> using Parameter = std::conditional_t<std::is_reference_v<A>, A, const A&>;

template <class F, class Tupel, std::size_t... I>
constexpr bool aufrufbar(std::index_sequence<I...>) {
  return std::is_invocable_v<F&, Parameter<std::tuple_element_t<I, Tupel>>...>;
}

// The number of leading signal arguments the handler takes (Qt allows a slot to take fewer).
template <class F, class Tupel, std::size_t N = std::tuple_size_v<Tupel>>
constexpr std::size_t anzahl_genommen() {
  if constexpr (aufrufbar<F, Tupel>(std::make_index_sequence<N>{}))
    return N;
  else {
    static_assert(N > 0, "handler does not match the signal");
    return anzahl_genommen<F, Tupel, N - 1>();
  }
}
}  // namespace ereignis_intern

// Runs f; a Gleitkommafehler (or any other exception) is reported with dialoge().stopmeldung(text + ".")
// and swallowed, so no exception crosses Qt's event loop.
template <class F> void geschuetzt(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ereignis_intern::ausnahme_melden();
  }
}

namespace ereignis_intern {
// A member function as handler runs on the context object: verbinden(knopf, &QPushButton::clicked,
// this, &TKalvo::ZeichnenClick).
template <class F> auto als_funktor(F f, QObject*) { return f; }
template <class R, class K, class... A> auto als_funktor(R (K::*methode)(A...), QObject* kontext) {
  K* objekt = static_cast<K*>(kontext);
  return [objekt, methode](A... a) { (objekt->*methode)(std::forward<A>(a)...); };
}

template <class F, class Tupel, std::size_t... I>
auto weiterleiter(F f, std::index_sequence<I...>) {
  return [f = std::move(f)](Parameter<std::tuple_element_t<I, Tupel>>... a) mutable {
    geschuetzt([&] { f(a...); });
  };
}
}  // namespace ereignis_intern

// connect() whose slot runs through geschuetzt(): verbinden(sender, &Klasse::signal, kontext, lambda)
// (f may also be a member function of the context object's class.)
template <class S, class Signal, class F>
QMetaObject::Connection verbinden(S* sender, Signal signal, QObject* kontext, F f) {
  using Tupel = typename ereignis_intern::Signalart<Signal>::Argumente;
  auto funktor = ereignis_intern::als_funktor(std::move(f), kontext);
  using Funktor = decltype(funktor);
  constexpr std::size_t n = ereignis_intern::anzahl_genommen<Funktor, Tupel>();
  return QObject::connect(sender, signal, kontext,
                          ereignis_intern::weiterleiter<Funktor, Tupel>(std::move(funktor),
                                                                        std::make_index_sequence<n>{}));
}

}  // namespace kalvo
