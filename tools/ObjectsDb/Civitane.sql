-- The Civitane edition: its mode, and the languages its crowds speak, each
-- picked through the helper "HPPL_<language>" over its crowd; the languages
-- show on the languages map.
INSERT INTO modes (id, name) VALUES (13, 'Civitane');
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES (450, 'LANGUAGE', NULL, 6, NULL, 0.0, 1, 1.0, 16764057);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (45001, 450, 60, 40.0, -77.0, 1000, 0), (45002, 450, 60, 19.4, -99.1, 1000, 0),
  (45003, 450, 40, -13.5, -72.0, 1000, 0), (45004, 450, 60, -15.8, -47.9, 1000, 0),
  (45005, 450, 40, 10.0, 8.0, 1000, 0), (45006, 450, 60, 27.0, 30.0, 1000, 0),
  (45007, 450, 50, 47.0, 2.3, 1000, 0), (45008, 450, 60, 55.8, 37.6, 1000, 0),
  (45009, 450, 60, 22.0, 79.0, 1000, 0), (45010, 450, 70, 34.0, 108.0, 1000, 0),
  (45011, 450, 40, 36.0, 138.5, 1000, 0), (45012, 450, 40, -25.0, 134.0, 1000, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (45001, 'en', 'English'), (45002, 'en', 'Spanish'), (45003, 'en', 'Quechua'), (45004, 'en', 'Portuguese'),
  (45005, 'en', 'Hausa'), (45006, 'en', 'Arabic'), (45007, 'en', 'French'), (45008, 'en', 'Russian'),
  (45009, 'en', 'Hindi'), (45010, 'en', 'Chinese'), (45011, 'en', 'Japanese'),
  (45012, 'en', 'Australian English');
INSERT INTO sceneObjects (id, objectName) VALUES
  (45001, 'HPPL_English'), (45002, 'HPPL_Spanish'), (45003, 'HPPL_Quechua'), (45004, 'HPPL_Portuguese'),
  (45005, 'HPPL_Hausa'), (45006, 'HPPL_Arabic'), (45007, 'HPPL_French'), (45008, 'HPPL_Russian'),
  (45009, 'HPPL_Hindi'), (45010, 'HPPL_Chinese'), (45011, 'HPPL_Japanese'),
  (45012, 'HPPL_Australian English');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (45001, 45001), (45002, 45002), (45003, 45003), (45004, 45004), (45005, 45005), (45006, 45006),
  (45007, 45007), (45008, 45008), (45009, 45009), (45010, 45010), (45011, 45011), (45012, 45012);
INSERT INTO allowedTypesForMap (typeID, mapID) VALUES (450, 13);
INSERT INTO allowedTypesForMode (typeID, modeID) VALUES
  (450, 13), (3, 13), (1, 13), (2, 13), (35, 13), (36, 13), (38, 13), (39, 13);
