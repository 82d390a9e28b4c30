-- The Marvessa mode's picked landmarks ("buildings_LOD.SSS"): the statue by
-- its helper "AS_Statue", the tower by its route helper "HB_Eiffel_route"
-- and its partner "HB_Eiffel01" (found as "HB_Eiffel"), the amphitheatre by
-- "HB_Colosseum". All of the type LANDMARK.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES (73, 'LANDMARK', 'landmark.png', 6, NULL, 0.0, 1, 1.0, 16764057);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7301, 73, 0.1, 40.69, -74.04, 0, 0),
  (7302, 73, 0.1, 48.86, 2.29, 0, 0),
  (7303, 73, 0.1, 41.89, 12.49, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (7301, 'en', 'Statue of Liberty'), (7301, 'de', 'Freiheitsstatue'),
  (7302, 'en', 'Eiffel Tower'), (7302, 'de', 'Eiffelturm'),
  (7303, 'en', 'Colosseum'), (7303, 'de', 'Kolosseum');
INSERT INTO sceneObjects (id, objectName) VALUES
  (7301, 'AS_Statue'), (7302, 'HB_Eiffel_route'), (7303, 'HB_Eiffel'), (7304, 'HB_Colosseum');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (7301, 7301), (7302, 7302), (7302, 7303), (7303, 7304);
