/*
 * Replays a metafile held in a byte array record by record, without drawing anything. The
 * little-endian readers fetch the fields; each checker first compares the header fields with the
 * array, then steps through the records by their stated sizes until the end record. On the way it
 * keeps belegt, the table of object slots in use, which decides whether a select or delete is
 * valid. The first contradiction ends the walk with a German message, so later ones stay
 * unreported. The readers check no bounds themselves, so a size test has to come before the reads
 * that depend on it.
 */
#pragma once
// Structure checks of the metafiles we write, as a reader walks them: the sizes in the headers, every
// record inside the file and the end record last, record counts, and the object table (every object is
// created in a free slot, selected and deleted only while it exists, within the count the header gives).
// Each returns an empty text for a sound file, else what is wrong.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace metadatei {

namespace intern {
// The cast through uint8_t matters where char is signed: without it a byte such as 0x9A would
// extend to 0xFFFFFF9A and spoil the bits above. Both i and i + 1 must lie within the array.
inline std::uint32_t u16(const QByteArray& d, qsizetype i) {
  return std::uint32_t(std::uint8_t(d[i])) | (std::uint32_t(std::uint8_t(d[i + 1])) << 8);
}
// Low word first: the bytes d7 cd c6 9a give 0xCDD7 and 0x9AC6, together 0x9AC6CDD7.
inline std::uint32_t u32(const QByteArray& d, qsizetype i) { return u16(d, i) | (u16(d, i + 2) << 16); }
inline std::int32_t i32(const QByteArray& d, qsizetype i) { return std::int32_t(u32(d, i)); }
// Coordinates need the sign: 0xFFFF is -1 here, so a frame that starts left of the origin still
// compares as smaller than its right edge.
inline std::int16_t i16(const QByteArray& d, qsizetype i) { return std::int16_t(u16(d, i)); }
}  // namespace intern

// A Windows metafile with the placeable header.
inline QString wmf_pruefen(const QByteArray& d) {
  using namespace intern;
  // 22 bytes of placeable header and 18 of the metafile header; the reads before the record loop
  // all stay within these 40 bytes.
  if (d.size() < 22 + 18) return QStringLiteral("kürzer als die beiden Köpfe");
  if (u32(d, 0) != 0x9AC6CDD7u) return QStringLiteral("kein platzierbarer Kopf");
  std::uint32_t summe = 0;
  // The checksum is the XOR of the ten words before it, bytes 0 to 19, and is stored at byte 20.
  for (int i = 0; i < 10; ++i) summe ^= u16(d, 2 * i);
  if (summe != u16(d, 20)) return QStringLiteral("Prüfsumme des platzierbaren Kopfs falsch");
  // Equal edges fail as well, since a frame without width or height gives the picture no size. The
  // EMF check below lets equal edges pass.
  if (i16(d, 6) >= i16(d, 10) || i16(d, 8) >= i16(d, 12)) return QStringLiteral("leerer Rahmen im Kopf");
  if (u16(d, 14) == 0) return QStringLiteral("0 Einheiten je Zoll");
  const qsizetype k = 22;
  if (u16(d, k) != 1 && u16(d, k) != 2) return QStringLiteral("Art des Metafile-Kopfs falsch");
  if (u16(d, k + 2) != 9) return QStringLiteral("Kopfgröße nicht 9 Wörter");
  const std::uint32_t woerter = u32(d, k + 6), objekte = u16(d, k + 10), groesster = u32(d, k + 12);
  // The header counts 16-bit words and leaves out the 22 bytes of the placeable header.
  if (qsizetype(woerter) * 2 != d.size() - k)
    return QStringLiteral("Größe im Kopf %1 Wörter, Datei %2 Bytes").arg(woerter).arg(d.size() - k);

  std::vector<bool> belegt;
  std::uint32_t hoechster = 0;
  std::size_t spitze = 0;
  qsizetype i = k + 18;
  // No loop condition: the walk ends only through a return, at the end record or at a fault.
  for (int nr = 0;; ++nr) {
    if (i + 6 > d.size()) return QStringLiteral("Datei endet vor dem Endesatz");
    const std::uint32_t groesse = u32(d, i), funktion = u16(d, i + 4);
    // Three words hold just the size and the function number. The lower limit also keeps the walk
    // moving, as a size of 0 would repeat the same record forever.
    if (groesse < 3 || qsizetype(groesse) * 2 > d.size() - i)
      return QStringLiteral("Satz %1 hat die Größe %2").arg(nr).arg(groesse);
    hoechster = std::max(hoechster, groesse);
    const qsizetype laenge = qsizetype(groesse) * 2;
    switch (funktion) {
      case 0x0000:  // end
        if (groesse != 3) return QStringLiteral("Endesatz mit Größe %1").arg(groesse);
        if (i + laenge != d.size()) return QStringLiteral("Daten nach dem Endesatz");
        if (groesster != hoechster)
          return QStringLiteral("größter Satz laut Kopf %1, tatsächlich %2").arg(groesster).arg(hoechster);
        // spitze is the most slots in use at one time, not the number of creations: create,
        // create, delete, create peaks at 2.
        if (spitze > objekte)
          return QStringLiteral("%1 Objekte gleichzeitig, der Kopf erlaubt %2").arg(spitze).arg(objekte);
        return {};
      case 0x00F7:
      case 0x01F9:
      case 0x02FA:
      case 0x02FB:
      case 0x02FC:
      case 0x06FF:
      case 0x0142: {
        // a new object takes the lowest free slot
        const auto frei = std::find(belegt.begin(), belegt.end(), false);
        // The creating record names no slot, so the allocation is replayed here. After two
        // creations and a delete of slot 0 the next object gets slot 0 again, and the table keeps
        // its size of 2.
        if (frei == belegt.end())
          belegt.push_back(true);
        else
          *frei = true;
        spitze = std::max<std::size_t>(spitze, std::size_t(std::count(belegt.begin(), belegt.end(), true)));
        if (belegt.size() > objekte) return QStringLiteral("Satz %1: Objekt jenseits der Tabelle").arg(nr);
        break;
      }
      case 0x012D:
      case 0x01F0: {  // select, delete
        if (groesse < 4) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        const std::uint32_t h = u16(d, i + 6);
        if (h >= belegt.size() || !belegt[h])
          return QStringLiteral("Satz %1: Objekt %2 existiert nicht").arg(nr).arg(h);
        // Only a delete frees the slot; a select leaves the table as it is.
        if (funktion == 0x01F0) belegt[h] = false;
        break;
      }
      case 0x0324:
      case 0x0325: {  // polygon, polyline
        if (groesse < 4) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        const std::uint32_t n = u16(d, i + 6);
        // 6 bytes of record head and 2 of count, then 4 bytes per corner: three corners need 20
        // bytes. A longer record passes.
        if (8 + 4 * qsizetype(n) > laenge) return QStringLiteral("Satz %1: %2 Ecken passen nicht").arg(nr).arg(n);
        break;
      }
      case 0x0A32: {  // ExtTextOut: y, x, length, options, [rectangle], string
        if (groesse < 7) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        const std::uint32_t n = u16(d, i + 10), optionen = u16(d, i + 12);
        // The string starts at byte 14, or at 22 when one of the two option bits announces the
        // rectangle of four 16-bit values. With one byte per character, five characters after a
        // rectangle need 27 bytes, so a record of 14 words.
        const qsizetype text = 14 + ((optionen & 0x0006) != 0 ? 8 : 0);
        if (text + qsizetype(n) > laenge) return QStringLiteral("Satz %1: Text passt nicht").arg(nr);
        break;
      }
      // Other records are checked for their size only.
      default: break;
    }
    i += laenge;
  }
}

// An enhanced metafile.
inline QString emf_pruefen(const QByteArray& d) {
  using namespace intern;
  if (d.size() < 88) return QStringLiteral("kürzer als der Kopf");
  if (u32(d, 0) != 1) return QStringLiteral("erster Satz ist kein Kopf");
  if (u32(d, 40) != 0x464D4520u) return QStringLiteral("Signatur fehlt");
  const std::uint32_t bytes = u32(d, 48), saetze = u32(d, 52), griffe = u16(d, 56);
  if (qsizetype(bytes) != d.size()) return QStringLiteral("Größe im Kopf %1, Datei %2").arg(bytes).arg(d.size());
  // Only swapped edges fail; equal ones pass, so a picture of a single point is accepted.
  if (i32(d, 8) > i32(d, 16) || i32(d, 12) > i32(d, 20)) return QStringLiteral("verkehrte Grenzen im Kopf");
  if (i32(d, 24) > i32(d, 32) || i32(d, 28) > i32(d, 36)) return QStringLiteral("verkehrter Rahmen im Kopf");
  if (griffe == 0) return QStringLiteral("0 Griffe (Griff 0 gehört der Datei)");

  // Indexed by the handle itself. Entry 0 stays false, since the cases below refuse handle 0.
  std::vector<bool> belegt(griffe, false);
  // The header is itself a record, so the walk starts at byte 0 and counts it as record 0.
  qsizetype i = 0;
  for (std::uint32_t nr = 0;; ++nr) {
    if (i + 8 > d.size()) return QStringLiteral("Datei endet vor dem Endesatz");
    const std::uint32_t art = u32(d, i), groesse = u32(d, i + 4);
    // Sizes are in bytes here, not words, and must be multiples of 4. The minimum of 8 covers type
    // and size and keeps the walk moving.
    if (groesse < 8 || groesse % 4 != 0 || qsizetype(groesse) > d.size() - i)
      return QStringLiteral("Satz %1 hat die Größe %2").arg(nr).arg(groesse);
    if (nr > 0 && art == 1) return QStringLiteral("zweiter Kopf in Satz %1").arg(nr);
    // Fetches the handle that follows type and size; false means the record is too short to hold
    // one, and h then keeps its value.
    auto griff = [&](std::uint32_t& h) {
      if (groesse < 12) return false;
      h = u32(d, i + 8);
      return true;
    };
    // a bounds rectangle (left, top, right, bottom) at `ab`: its corners in order
    auto geordnet = [&](qsizetype ab) { return i32(d, ab) <= i32(d, ab + 8) && i32(d, ab + 4) <= i32(d, ab + 12); };
    std::uint32_t h = 0;
    switch (art) {
      case 14:  // end
        if (i + qsizetype(groesse) != d.size()) return QStringLiteral("Daten nach dem Endesatz");
        // nr starts at 0, while the header's count includes both the header and the end record,
        // hence the + 1.
        if (nr + 1 != saetze) return QStringLiteral("%1 Sätze, der Kopf sagt %2").arg(nr + 1).arg(saetze);
        return {};
      case 38:
      case 39:
      case 49:
      case 82:
      case 93:
      case 94:
      case 95:  // objects created
        if (!griff(h)) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        // Unlike in a WMF, the creating record names its own handle. With 3 handles in the header
        // only 1 and 2 are allowed.
        if (h == 0 || h >= griffe) return QStringLiteral("Satz %1: Griff %2 außerhalb der Tabelle").arg(nr).arg(h);
        if (belegt[h]) return QStringLiteral("Satz %1: Griff %2 ist schon belegt").arg(nr).arg(h);
        belegt[h] = true;
        break;
      case 37:
      case 40:  // select, delete
        if (!griff(h)) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        // Stock objects are never created in the file, so they have no entry in belegt. A delete
        // of one goes on to the next test and fails there as out of range.
        if ((h & 0x80000000u) != 0 && art == 37) break;  // a stock object
        if (h == 0 || h >= griffe || !belegt[h])
          return QStringLiteral("Satz %1: Griff %2 existiert nicht").arg(nr).arg(h);
        if (art == 40) belegt[h] = false;
        break;
      case 86:
      case 87:
      case 88:
      case 85:
      case 89: {  // 16-bit polygon, polyline, ...
        if (groesse < 28) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        if (!geordnet(i + 8)) return QStringLiteral("Satz %1: verkehrte Grenzen").arg(nr);
        const std::uint32_t n = u32(d, i + 24);
        // 8 bytes of type and size, 16 of bounds and 4 of count, then 4 bytes per corner: three
        // corners need 40 bytes.
        if (28 + 4 * qsizetype(n) > qsizetype(groesse))
          return QStringLiteral("Satz %1: %2 Ecken passen nicht").arg(nr).arg(n);
        break;
      }
      case 2:
      case 3:
      case 4:
      case 5:
      case 6: {  // 32-bit forms
        if (groesse < 28) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        if (!geordnet(i + 8)) return QStringLiteral("Satz %1: verkehrte Grenzen").arg(nr);
        const std::uint32_t n = u32(d, i + 24);
        // The same head of 28 bytes, but 8 bytes per corner: three corners need 52.
        if (28 + 8 * qsizetype(n) > qsizetype(groesse))
          return QStringLiteral("Satz %1: %2 Ecken passen nicht").arg(nr).arg(n);
        break;
      }
      case 84: {  // ExtTextOutW
        if (groesse < 76) return QStringLiteral("Satz %1 zu kurz").arg(nr);
        if (!geordnet(i + 8)) return QStringLiteral("Satz %1: verkehrte Grenzen des Texts").arg(nr);
        const std::uint32_t zeichen = u32(d, i + 44), ab = u32(d, i + 48);
        // The offset counts from the start of the record and a character takes two bytes: five
        // characters at offset 76 end at 86, so the record needs 88 bytes to stay a multiple of 4.
        if (qsizetype(ab) + 2 * qsizetype(zeichen) > qsizetype(groesse))
          return QStringLiteral("Satz %1: Text passt nicht").arg(nr);
        break;
      }
      default: break;
    }
    i += qsizetype(groesse);
  }
}

}  // namespace metadatei
