-- A landmark whose scene names hold characters that a regular expression
-- reads otherwise: its route helper "HB_Big Ben (London)_route" and the
-- landmark "HB_Big Ben (London)" that it names.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7404, 74, 0.1, 51.5, -0.12, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES (7404, 'en', 'Big Ben');
INSERT INTO sceneObjects (id, objectName) VALUES (7405, 'HB_Big Ben (London)_route'), (7406, 'HB_Big Ben (London)');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (7404, 7405), (7404, 7406);
