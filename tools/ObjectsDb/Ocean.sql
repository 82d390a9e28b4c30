-- The ocean layers' objects: the currents named along their paths
-- ("HCUR_<name>" in "currents.SSS"; custom property 1 is a cold current) and
-- a ship picked by its helper mesh ("HV_Ship01" in "ships.SSS"). Two objects
-- share the North Pacific's name: its captions stand for the smaller id.
-- The currents are of the rivers' type (9), the ship of the lines' (8).
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (8501, 9, 10, 42.0, 170.0, 0, 1),
  (8502, 9, 10, 36.0, -72.0, 0, 0),
  (8503, 8, 1, 40.0, -50.0, 0, 0),
  (8509, 9, 10, 44.0, -150.0, 0, 1);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (8501, 'en', 'North Pacific'), (8501, 'de', 'Nordpazifik'),
  (8502, 'en', 'Gulf Stream'), (8502, 'de', 'Golfstrom'),
  (8503, 'en', 'Container ship'), (8503, 'de', 'Containerschiff'),
  (8509, 'en', 'North Pacific Drift'), (8509, 'de', 'Nordpazifische Drift');
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (8501, 'en', 'A cold current', 'A cold current across the North Pacific.'),
  (8501, 'de', 'Eine kalte Strömung', 'Eine kalte Strömung über den Nordpazifik.'),
  (8502, 'en', 'A warm current', 'A warm current of the North Atlantic.'),
  (8502, 'de', 'Eine warme Strömung', 'Eine warme Strömung des Nordatlantiks.'),
  (8503, 'en', 'A ship', 'A container ship on its route.'),
  (8503, 'de', 'Ein Schiff', 'Ein Containerschiff auf seiner Route.'),
  (8509, 'en', 'A drift', 'The eastward drift of the North Pacific.'),
  (8509, 'de', 'Eine Drift', 'Die ostwärts gerichtete Drift des Nordpazifiks.');
INSERT INTO sceneObjects (id, objectName) VALUES
  (851, 'HCUR_North Pacific'), (852, 'HCUR_Gulf Stream'), (853, 'HV_Ship01');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (8509, 851), (8501, 851), (8502, 852), (8503, 853);
