-- A small herd for the report tests: loaded into a fresh kerfa.mdb (datenbankanlegen).
-- 1 Anna: cow with bookings in every table, twins, three bookings on 05.01.2009 in three
--         tables, a date without booking date, a note holding a TAB and a line break.
-- 2 Berta: selected, two inseminations on one day, a remark holding a line break.
-- 3 Carla: selected and departed, her reason and a diagnosis hold apostrophes.
-- 4 Max: a male.        5 Dora: no bookings.
-- 6 Erna and 7 Frida: the same ear tag.        8 Gerda: departed, not selected.
-- Kennung 99: bookings of an animal that no longer exists.
INSERT INTO Tierdaten (ID, Lebensnr, TierName, StallPlatz, Selektiert, AnzLakt, Geschlecht, Geburtsdatum,
                       Zugangsgewicht, Einkaufspreis, Abgangsdatum, Abgangsursache, Notizdatum, NotizText) VALUES
 (1, 'DE 01 000 00001', 'Anna', 'A1', NULL, 2, 'W', '2004-03-01', 45.5, 1250, NULL, NULL,
  '2009-01-10', 'Klaue' || char(9) || 'links' || char(13) || char(10) || 'prüfen'),
 (2, 'DE 01 000 00002', 'Berta', 'A2', 'X', 1, 'W', '2005-04-02', NULL, NULL, NULL, NULL, NULL, NULL),
 (3, 'DE 01 000 00003', 'Carla', 'B1', 'X', 3, 'W', '2003-05-03', NULL, NULL, '2008-11-30', 'Verkauf ''Zucht''', NULL, NULL),
 (4, 'DE 01 000 00004', 'Max', 'B2', NULL, 0, 'M', '2008-01-04', NULL, NULL, NULL, NULL, NULL, NULL),
 (5, 'DE 01 000 00005', 'Dora', 'C1', NULL, 0, 'W', '2008-02-05', NULL, NULL, NULL, NULL, NULL, NULL),
 (6, 'DE 01 000 00006', 'Erna', 'C2', NULL, 1, 'W', '2006-06-06', NULL, NULL, NULL, NULL, NULL, NULL),
 (7, 'DE 01 000 00006', 'Frida', 'C3', NULL, 1, 'W', '2006-07-07', NULL, NULL, NULL, NULL, NULL, NULL),
 (8, 'DE 01 000 00008', 'Gerda', 'D1', NULL, 2, 'W', '2002-08-08', NULL, NULL, '2009-02-01', 'Tod', NULL, NULL);

INSERT INTO Rindern (ID, Kennung, Datum, Bemerkung, Kosten) VALUES
 (1, 1, '2009-01-05', 'Brunst', 0),
 (2, 2, '2009-03-01', 'Zeile1' || char(13) || char(10) || 'Zeile2', NULL),
 (3, 6, '2009-02-10', NULL, NULL),
 (4, 7, '2009-02-11', NULL, NULL);

INSERT INTO Besamung (ID, Kennung, Datum, LNrBulle, NameBulle, BesamNr, Bemerkung, Kosten) VALUES
 (1, 1, '2009-01-05', 'DE 09 111', 'Bulli', 1, NULL, 15.5),
 (2, 1, '2009-02-01', 'DE 09 111', 'Bulli', 2, NULL, 15.5),
 (3, 2, '2009-04-02', NULL, NULL, 1, 'erste', NULL),
 (4, 2, '2009-04-02', NULL, NULL, 2, 'zweite', NULL),
 (5, 3, '2008-06-01', NULL, NULL, 1, NULL, NULL),
 (6, 6, '2009-03-01', NULL, NULL, 1, 'Erna', NULL),
 (7, 7, '2009-03-02', NULL, NULL, 1, 'Frida', NULL),
 (8, 8, '2008-12-01', NULL, NULL, 1, NULL, NULL),
 (9, 99, '2009-01-01', NULL, NULL, 1, 'verwaist', NULL);

INSERT INTO Traechtigkeitsfeststellung (ID, Kennung, Datum, Erfolgreich) VALUES (1, 1, '2009-03-01', 'J');
INSERT INTO Trockenstellung (ID, Kennung, Datum) VALUES (1, 1, '2009-04-20');

INSERT INTO Geburtenzugang (ID, Kennung, Datum, Geschlecht, LNrKalb, NameKalb, Laktation, Mehrling, Gewicht, Wert) VALUES
 (1, 1, '2009-03-10', 'W', 'DE 01 000 00101', 'Zwilling1', 2, 2, 38.5, 100),
 (2, 1, '2009-03-10', 'M', 'DE 01 000 00102', 'Zwilling2', 2, 2, 41, 120);

INSERT INTO Gesundheitsdaten (ID, Kennung, Datum, Medikament, Menge, Einheit, NameArzt, Diagnose, WartezeitMilch, Kosten) VALUES
 (1, 1, '2008-12-31', 'Peni%*#', 2.5, 'ml', 'Dr. O''Neil', 'Mastitis', 5, 12),
 (2, 1, '2009-01-01', 'Calcium', 1234.5, 'ml', 'Dr. Weiß', 'Milchfieber', NULL, NULL),
 (3, 1, '2010-01-01', 'Peni%*#', 1, 'ml', 'Dr. O''Neil', 'Mastitis', NULL, NULL),
 (4, 3, '2008-07-01', 'Salbe #1', NULL, NULL, 'Dr. "Q"', 'Euter''entzündung', NULL, NULL),
 (5, 4, '2009-03-03', 'Peni', NULL, NULL, 'Dr. Weiß', 'Lahmheit', NULL, NULL),
 (6, 2, '2009-12-31', 'Peni*', NULL, NULL, 'DR. O''NEIL', 'mastitis', NULL, NULL);

INSERT INTO MLPDaten (ID, Kennung, Datum, Menge, Fett) VALUES (1, 1, '2009-05-01', 31.4, NULL);

INSERT INTO Futterdaten (ID, Kennung, Datum, Futterart, Menge, Sommer) VALUES
 (1, 1, '2009-05-01', 'Gras', 20, 'J'),
 (2, 1, '2009-01-01', 'Silage', 18, 'N');

INSERT INTO Tierbezogenetermine (ID, Kennung, Datum, Art) VALUES
 (1, 1, NULL, 'Impfung'),
 (2, 1, '2009-01-05', 'Klauenpflege');
