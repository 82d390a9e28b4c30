-- The airplanes of the planes pack: every model named Plane_Europe_NN (and
-- its copies) stands for one object of the type PLANE.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES (16, 'PLANE', 'plane.png', 1, NULL, 0.0, 0, 1.0, 16777215);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES (860, 16, 0.1, 0, 0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES (860, 'en', 'Airliner'), (860, 'de', 'Verkehrsflugzeug');
INSERT INTO sceneObjects (id, objectName) VALUES (860, 'Plane_Europe');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (860, 860);
