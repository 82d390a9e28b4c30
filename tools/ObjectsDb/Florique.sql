-- The Florique mode's forests: each picked through its helper mesh
-- "HTRS_<name>" of "trees_helpers.SSS", shown in that mode on every map.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES (73, 'FOREST', NULL, 4, NULL, 0.0, 0, 0.9, 3381555);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7301, 73, 8, -10.0, -60.0, 0, 0),
  (7302, 73, 8, 2.0, 22.0, 0, 0),
  (7303, 73, 8, 60.0, 95.0, 0, 0),
  (7304, 73, 8, 55.0, -105.0, 0, 0),
  (7305, 73, 8, 50.0, 22.0, 0, 0),
  (7306, 73, 8, 37.5, -80.5, 0, 0),
  (7307, 73, 8, 32.0, 104.0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (7301, 'en', 'Amazon rainforest'),
  (7302, 'en', 'Congo rainforest'),
  (7303, 'en', 'Siberian taiga'),
  (7304, 'en', 'Boreal forest'),
  (7305, 'en', 'Central European forests'),
  (7306, 'en', 'Appalachian forests'),
  (7307, 'en', 'Forests of China');
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (7301, 'en', 'A forest', 'The largest tropical rainforest.'),
  (7302, 'en', 'A forest', 'A rainforest of Central Africa.'),
  (7303, 'en', 'A forest', 'Conifers across northern Asia.'),
  (7304, 'en', 'A forest', 'Spruce and fir across northern America.'),
  (7305, 'en', 'A forest', 'Beech, oak and spruce.'),
  (7306, 'en', 'A forest', 'Broadleaf forests of the east.'),
  (7307, 'en', 'A forest', 'Mixed forests of the mountains.');
INSERT INTO sceneObjects (id, objectName) VALUES
  (7301, 'HTRS_Amazonia'),
  (7302, 'HTRS_Congo'),
  (7303, 'HTRS_Taiga'),
  (7304, 'HTRS_Boreal'),
  (7305, 'HTRS_Europe'),
  (7306, 'HTRS_Appalachia'),
  (7307, 'HTRS_China');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (7301, 7301),
  (7302, 7302),
  (7303, 7303),
  (7304, 7304),
  (7305, 7305),
  (7306, 7306),
  (7307, 7307);
INSERT INTO allowedTypesForMap (typeID, mapID) VALUES (73, 0);
INSERT INTO allowedTypesForMode (typeID, modeID) VALUES (73, 12);
