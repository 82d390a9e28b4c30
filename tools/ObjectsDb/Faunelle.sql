-- The Faunelle mode's pick helpers ("faunelle_LOD.SSS"): the bears'
-- "HA_Brown Bear<nn>", the baobab's "HPLT_Baobab<nn>" and the reefs'
-- "HCRL_<name><nn>" are found by their names without the digits. Their
-- types show in the Faunelle mode (11) on every map.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES
  (731, 'ANIMAL', 'animal.png', 4, NULL, 0.0, 0, 0.8, 16753920),
  (732, 'PLANT', 'plant.png', 3, NULL, 0.0, 0, 0.8, 3381555),
  (733, 'CORALREEF', 'coralreef.png', 4, NULL, 0.0, 0, 0.8, 16740464);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (7351, 731, 10, 0.0, 31.0, 0, 0),
  (7352, 732, 10, -12.0, 33.0, 0, 0),
  (7353, 733, 60, -18.3, 147.7, 0, 0),
  (7354, 733, 30, -4.0, 55.0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (7351, 'en', 'Brown bear'), (7351, 'de', 'Braunbär'),
  (7352, 'en', 'Baobab'), (7352, 'de', 'Affenbrotbaum'),
  (7353, 'en', 'Great Barrier Reef'), (7353, 'de', 'Great Barrier Reef'),
  (7354, 'en', 'Seychelles reefs'), (7354, 'de', 'Riffe der Seychellen');
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (7351, 'en', 'A large bear', 'The brown bear roams the forests and mountains of the northern continents.'),
  (7351, 'de', 'Ein großer Bär', 'Der Braunbär streift durch die Wälder und Berge der Nordkontinente.'),
  (7352, 'en', 'A tree of the savanna', 'The baobab stores water in its thick trunk.'),
  (7352, 'de', 'Ein Baum der Savanne', 'Der Affenbrotbaum speichert Wasser in seinem dicken Stamm.'),
  (7353, 'en', 'The largest coral reef', 'The largest system of coral reefs, off the coast of Australia.'),
  (7353, 'de', 'Das größte Korallenriff', 'Das größte Korallenriffsystem, vor der Küste Australiens.'),
  (7354, 'en', 'Coral reefs', 'Coral reefs around the granite islands of the Seychelles.'),
  (7354, 'de', 'Korallenriffe', 'Korallenriffe rund um die Granitinseln der Seychellen.');
INSERT INTO sceneObjects (id, objectName) VALUES
  (7351, 'HA_Brown Bear'), (7352, 'HPLT_Baobab'), (7353, 'HCRL_Great Barrier Reef'), (7354, 'HCRL_Seychelles Reefs');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (7351, 7351), (7352, 7352), (7353, 7353), (7354, 7354);
INSERT INTO allowedTypesForMap (typeID, mapID) VALUES (731, 0), (732, 0), (733, 0);
INSERT INTO allowedTypesForMode (typeID, modeID) VALUES (731, 11), (732, 11), (733, 11);
