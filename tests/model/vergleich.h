#pragma once
// Exact comparison of extended values with a readable failure (QtTest prints long double as "<unknown>"),
// and long double as a column type of data tables.
#include <QMetaType>
#include <QtTest>
#include <cstdio>

#include "platform/kern/gleitkomma.h"

Q_DECLARE_METATYPE(long double)

#define KALVO_GLEICH(ist, soll)                                                              \
  do {                                                                                       \
    const long double ist_ = (ist), soll_ = (soll);                                          \
    if (!(ist_ == soll_)) {                                                                  \
      char text_[256];                                                                       \
      std::snprintf(text_, sizeof text_, "%s = %.21Lg, expected %.21Lg", #ist, ist_, soll_); \
      QFAIL(text_);                                                                          \
    }                                                                                        \
  } while (false)

// Runs `ausdruck` and checks that it raises the arithmetic fault of kind `erwartet`.
#define KALVO_FEHLER(ausdruck, erwartet)                        \
  do {                                                          \
    bool geworfen_ = false;                                     \
    try {                                                       \
      (void)(ausdruck);                                         \
    } catch (const kalvo::Gleitkommafehler& f_) {               \
      geworfen_ = true;                                         \
      QCOMPARE(int(f_.art()), int(erwartet));                   \
    }                                                           \
    QVERIFY2(geworfen_, "no Gleitkommafehler from " #ausdruck); \
  } while (false)

#include <vector>

#include "model/defs.h"

// A path of process states (quantity, price) as a column of data tables.
using Pfad = std::vector<kalvo::Punkt>;
Q_DECLARE_METATYPE(Pfad)

#define KALVO_PUNKT(ist, soll_x, soll_p) \
  do {                                   \
    KALVO_GLEICH((ist).x, soll_x);       \
    KALVO_GLEICH((ist).p, soll_p);       \
  } while (false)
