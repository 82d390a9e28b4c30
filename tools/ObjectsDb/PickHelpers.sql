-- The helper meshes of the pick tests ("PickHelpersTest.SSS"): "Lake12" is
-- found as "Lake", which stands for both lakes; no scene object "Island".
INSERT INTO sceneObjects (id, objectName) VALUES (20, 'Lake');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (100, 20), (102, 20);
