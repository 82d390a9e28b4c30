-- The coordinate grid's lines (the equator is among the places), linked to
-- their pick helpers' scene objects "HG_" + the line's name.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (801, 8, 0, 0, 0, 1000, 0),
  (802, 8, 0, 0, 180, 1000, 0),
  (803, 8, 0, 0, 0, 1000, 0),
  (804, 8, 0, 66.562, 0, 1000, 0),
  (805, 8, 0, -66.562, 0, 1000, 0),
  (806, 8, 0, 23.438, 0, 1000, 0),
  (807, 8, 0, -23.438, 0, 1000, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (801, 'en', 'Prime Meridian'), (801, 'de', 'Nullmeridian'),
  (802, 'en', 'Date Line'), (802, 'de', 'Datumsgrenze'),
  (803, 'en', 'Terminator'), (803, 'de', 'Tag-Nacht-Grenze'),
  (804, 'en', 'Arctic Circle'), (804, 'de', 'Nördlicher Polarkreis'),
  (805, 'en', 'Antarctic Circle'), (805, 'de', 'Südlicher Polarkreis'),
  (806, 'en', 'Tropic of Cancer'), (806, 'de', 'Wendekreis des Krebses'),
  (807, 'en', 'Tropic of Capricorn'), (807, 'de', 'Wendekreis des Steinbocks');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (801, 'HG_Prime Meridian', 0, 0, 0), (802, 'HG_IDL', 0, 0, 0), (803, 'HG_Terminator', 0, 0, 0),
  (804, 'HG_Arctic Circle', 0, 0, 0), (805, 'HG_Antarctic Circle', 0, 0, 0),
  (806, 'HG_Tropic of Cancer', 0, 0, 0), (807, 'HG_Tropic of Capricorn', 0, 0, 0);
INSERT INTO sceneObjects (id, objectName) VALUES
  (801, 'HG_Prime Meridian'), (802, 'HG_IDL'), (803, 'HG_Terminator'), (804, 'HG_Arctic Circle'),
  (805, 'HG_Antarctic Circle'), (806, 'HG_Tropic of Cancer'), (807, 'HG_Tropic of Capricorn');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (801, 801), (802, 802), (803, 803), (804, 804), (805, 805), (806, 806), (807, 807);
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (80, 'en', 'Line of latitude 0', 'The equator divides the globe into its northern and southern halves.'),
  (80, 'de', 'Breitenkreis 0', 'Der Äquator teilt die Erde in Nord- und Südhalbkugel.'),
  (801, 'en', 'Longitude 0', 'The meridian through Greenwich.'),
  (801, 'de', 'Längengrad 0', 'Der Meridian durch Greenwich.'),
  (802, 'en', 'Where the date changes', 'Crossing it westwards adds a day.'),
  (802, 'de', 'Wo das Datum wechselt', 'Wer sie westwärts überquert, überspringt einen Tag.'),
  (803, 'en', 'Between day and night', 'The line where the sun rises or sets now.'),
  (803, 'de', 'Zwischen Tag und Nacht', 'Die Linie, auf der die Sonne gerade auf- oder untergeht.'),
  (804, 'en', 'Latitude 66.56 north', 'North of it the sun stays up at midsummer.'),
  (804, 'de', '66,56 Grad Nord', 'Nördlich davon geht die Sonne zur Sommersonnenwende nicht unter.'),
  (805, 'en', 'Latitude 66.56 south', 'South of it the sun stays up at midwinter.'),
  (805, 'de', '66,56 Grad Süd', 'Südlich davon geht die Sonne zur Wintersonnenwende nicht unter.'),
  (806, 'en', 'Latitude 23.44 north', 'The sun stands overhead here at midsummer.'),
  (806, 'de', '23,44 Grad Nord', 'Hier steht die Sonne zur Sommersonnenwende im Zenit.'),
  (807, 'en', 'Latitude 23.44 south', 'The sun stands overhead here at midwinter.'),
  (807, 'de', '23,44 Grad Süd', 'Hier steht die Sonne zur Wintersonnenwende im Zenit.');
