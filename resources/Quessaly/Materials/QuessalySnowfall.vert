#version 330

// The town's snow flakes: as the shared snowfall, coloured by a gradient from
// the bottom colour to the top colour over the snow area's height, and faded
// out near three horizontal planes (height, range up, range down).
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec3 cameraPosition;
uniform vec4 snowColor;
uniform vec2 sceneSize;
uniform vec3 obstacleMin;
uniform vec3 obstacleMax;
uniform vec4 snowAreaSize; // width, depth, top level, bottom level
uniform vec2 particleSize;
uniform vec4 SnowColorTop;    // r, g, b, gradient
uniform vec4 SnowColorBottom; // r, g, b, gradient
uniform vec3 Plane1;
uniform vec3 Plane2;
uniform vec3 Plane3;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;
out vec2 lightCoord;
out vec4 flakeColour;

float PlaneFade(vec3 plane, float z)
{
    if (plane.y <= 0.0 && plane.z <= 0.0)
        return 1.0;
    float above = z - plane.x;
    float range = above >= 0.0 ? plane.y : plane.z;
    return range > 0.0 ? clamp(abs(above) / range, 0.0, 1.0) : 1.0;
}

void main()
{
    vec3 centre = vertex.xyz;
    float distanceShare = clamp(length(centre - cameraPosition) / max(sceneSize.x, 1.0), 0.0, 1.0);
    float size = uv0.y * max(1.0, mix(particleSize.x, particleSize.y, distanceShare));
    vec4 eye = viewMatrix * vec4(centre, 1.0);
    eye.xy += vec2(cos(uv0.x), sin(uv0.x)) * size * 0.70710678;
    gl_Position = projMatrix * eye;

    bool sheltered = all(greaterThan(centre, obstacleMin)) && all(lessThan(centre, obstacleMax));
    float visible = (sheltered || centre.z < snowAreaSize.w) ? 0.0 : 1.0;
    float height = clamp((centre.z - snowAreaSize.w) / max(snowAreaSize.z - snowAreaSize.w, 1.0), 0.0, 1.0);
    float share = smoothstep(SnowColorBottom.a, max(SnowColorTop.a, SnowColorBottom.a + 0.001), height);
    vec3 gradient = mix(SnowColorBottom.rgb, SnowColorTop.rgb, share);
    float fade = PlaneFade(Plane1, centre.z) * PlaneFade(Plane2, centre.z) * PlaneFade(Plane3, centre.z);
    flakeColour = vec4(vec3(0.8) * gradient + snowColor.rgb, colour.a * visible * fade);
    atlasCoord = uv1;
    lightCoord = centre.xy / max(snowAreaSize.x, 1.0) + 0.5;
}
