-- Places on the globe (radius 1000). Labels may carry a prefix before "|".
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (10, 3, 0, 48.8566, 2.3522, 1000, 7),
  (11, 3, 100, 50.9375, 6.9603, 1000, 0),
  (12, 3, 50, 31.0, -24.0, 0, 0),
  (13, 3, 20, 52.52, 13.405, 1000, 0),
  (40, 1, 0, 47.22, 2.42, 1000, 0),
  (41, 1, 100, 51.63, 9.9, 1000, 0),
  (50, 4, 0, 64.9, -18.6, 1000, 0),
  (51, 4, 100, 7.7, 134.6, 1000, 0),
  (60, 5, 40, 20.8, -156.3, 1000, 0),
  (70, 2, 30, 48.9, 11.4, 1000, 0),
  (80, 8, 0, 0, 0, 1000, 0),
  (90, 9, 10, 50.0, 7.6, 1000, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (10, 'en', 'Capital|Paris'), (10, 'de', 'Hauptstadt|Paris'),
  (11, 'en', 'Cologne'), (11, 'de', 'Köln'),
  (12, 'en', 'Atlantis'), (12, 'de', 'Atlantis'),
  (13, 'en', 'A|B|C'), (13, 'de', 'A|B|C'),
  (40, 'en', 'France'), (40, 'de', 'Frankreich'),
  (41, 'en', 'Germany'), (41, 'de', 'Deutschland'),
  (50, 'en', 'Iceland'), (50, 'de', 'Island'),
  (51, 'en', 'Palau'), (51, 'de', 'Palau'),
  (60, 'en', 'Hawaii'), (60, 'de', 'Hawaii'),
  (70, 'en', 'Bavaria'), (70, 'de', 'Bayern'),
  (80, 'en', 'Equator'), (80, 'de', 'Äquator'),
  (90, 'en', 'Rhine'), (90, 'de', 'Rhein');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (10, 'CITY_Paris', 0, 1, 0), (11, 'CITY_Cologne', 0, 0, 1), (12, 'CITY_Atlantis', 0, 0, 0),
  (13, 'CITY_ABC', 1, 0, 0), (40, 'COUNTRY_France', 0, 0, 0), (41, 'COUNTRY_Germany', 0, 0, 0),
  (50, 'ISLAND_Iceland', 0, 0, 0), (51, 'ISLAND_Palau', 0, 0, 0), (60, 'ARCHIPELAGO_Hawaii', 0, 0, 0),
  (70, 'STATE_Bavaria', 0, 0, 0), (80, 'HG_Equator', 0, 0, 0), (90, 'SPL_Rhine', 0, 0, 0);
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (10, 'en', 'Capital of France', 'Paris lies on the Seine.'),
  (10, 'de', 'Hauptstadt Frankreichs', 'Paris liegt an der Seine.'),
  (11, 'en', 'City on the Rhine', 'Cologne has a cathedral.'),
  (11, 'de', 'Stadt am Rhein', 'Köln hat einen Dom.');
INSERT INTO sceneObjects (id, objectName) VALUES (1, 'CITY_Paris'), (2, 'HG_Equator'), (3, 'SPL_Rhine');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (10, 1), (80, 2), (90, 3);
INSERT INTO splineObjects (objectID, splineObjectName) VALUES (90, 'SPL_Rhine_1');
INSERT INTO splineObjectGroups (name, prefix, sss, typeID, italic, createHelpers) VALUES
  ('Rivers', 'SPL_', 'rivers', 9, 1, 0),
  ('Lines', 'HG_', 'grid', 8, 0, 1);
INSERT INTO weatherIDs (objectID, geoNamesID) VALUES (10, 2988507);
INSERT INTO photos (objectID, photo) VALUES (10, 'paris01.jpg');
INSERT INTO stateSymbols (objectID, flag, coatOfArms) VALUES (70, 'bavaria_flag.png', 'bavaria_arms.png');
INSERT INTO aliases (objectID, lang, alias) VALUES (11, 'en', 'Koeln');
