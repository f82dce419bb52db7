#pragma once
// The labels view option: the names of what the diagram shows, placed where they are drawn. The drawing
// routines tell it what they drew (the market lines and their ends, the areas and their corners); the
// labels are recorded as a picture of their own, on top of `grafik`, so that without them the picture
// and its files stay exactly what was drawn. What they name is forgotten when the picture starts anew.
#include "model/defs.h"
#include "platform/bild.h"

#include <QString>
#include <initializer_list>

namespace kalvo {

// A market line was drawn from `anfang` to its right end `ende` (model values) in `farbe`.
void linie_benennen(const QString& name, Farbe farbe, const Punkt& anfang, const Punkt& ende);
// An area was hatched; its name goes to the centroid of its corners (triangle) or its centre (two
// opposite corners of a rectangle).
void flaeche_benennen(const QString& name, std::initializer_list<Punkt> ecken);

// Records the labels into `r`, clear of each other and of every text already recorded in `darunter`,
// as the texts are drawn at the presentation `zoom` (1: as recorded); a label that finds no free place
// inside the picture is left out rather than laid over another text.
void beschriftung_aufzeichnen(Aufzeichnung& r, const Bild& darunter, double zoom = 1.0);
// The labels alone, as a picture of `grafik`'s size (replayed over it on the screen).
Bild beschriftungsbild(double zoom = 1.0);
// `grafik` with its labels: what is saved and copied while the labels are on.
Bild beschriftete_grafik(double zoom = 1.0);

}  // namespace kalvo
