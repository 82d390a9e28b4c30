-- The Marvessa mode's picked landmarks ("buildings_LOD.SSS"): the statue by
-- its helper "AS_Statue", the tower by its route helper "HB_Eiffel_route"
-- and its partner "HB_Eiffel01" (found as "HB_Eiffel"), the amphitheatre by
-- "HB_Colosseum". All of the type LANDMARK.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES (74, 'LANDMARK', 'landmark.png', 6, NULL, 0.0, 1, 1.0, 16764057);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7401, 74, 0.1, 40.69, -74.04, 0, 0),
  (7402, 74, 0.1, 48.86, 2.29, 0, 0),
  (7403, 74, 0.1, 41.89, 12.49, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (7401, 'en', 'Statue of Liberty'), (7401, 'de', 'Freiheitsstatue'),
  (7402, 'en', 'Eiffel Tower'), (7402, 'de', 'Eiffelturm'),
  (7403, 'en', 'Colosseum'), (7403, 'de', 'Kolosseum');
INSERT INTO sceneObjects (id, objectName) VALUES
  (7401, 'AS_Statue'), (7402, 'HB_Eiffel_route'), (7403, 'HB_Eiffel'), (7404, 'HB_Colosseum');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (7401, 7401), (7402, 7402), (7402, 7403), (7403, 7404);
