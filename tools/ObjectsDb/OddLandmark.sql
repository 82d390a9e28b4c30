-- A landmark whose scene names hold characters that a regular expression
-- reads otherwise: its route helper "HB_Big Ben (London)_route" and the
-- landmark "HB_Big Ben (London)" that it names.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7304, 73, 0.1, 51.5, -0.12, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES (7304, 'en', 'Big Ben');
INSERT INTO sceneObjects (id, objectName) VALUES (7305, 'HB_Big Ben (London)_route'), (7306, 'HB_Big Ben (London)');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (7304, 7305), (7304, 7306);
