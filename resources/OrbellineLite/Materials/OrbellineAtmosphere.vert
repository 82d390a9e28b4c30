#version 330

// The atmosphere's shell seen from space: per vertex, the sunlight scattered
// towards the camera along the ray through the shell (nine samples; the
// Rayleigh and Mie terms with scale depths of their own), and the phase of
// the Mie term for the angle between the sun and the ray.
//
// Drawn either on a sphere (its vertices are put on the outer radius) or on
// the globe's flat ring that faces the camera: with v3AngleContortion set
// (sin a, cos a, 1 - cos a, the angle of the globe's limb seen from the
// camera) the ring is bent toward the camera so that its radius R meets the
// limb, and each vertex shows the light gathered along the whole ray through
// the atmosphere behind it, up to the globe.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 v3AngleContortion;
uniform vec4 cameraPosition;
uniform vec4 sunPosition;
uniform float gtemp;
uniform float two_g;
uniform float g2_add1;
uniform vec3 v3InvWavelengthK4PI;
uniform vec3 v3InvWavelengthKrESun;
uniform float KmESun;
// (globe radius, height factor, 0, 0)
uniform vec4 heightParameters;
// (1 / outer, outer², inner, inner²)
uniform vec4 v4RadiusValues;
// (scale, Mie depth, scale / Mie depth), (Rayleigh depth, scale / Rayleigh depth, exponent)
uniform vec3 v3ScaleM;
uniform vec3 v3ScaleR;
uniform float fStartDepthR;
uniform float fStartDepthM;
uniform float fStartFadingHeight;
uniform float fNightFogReduceFactor;
uniform float fNightFogReduceLimit;

in vec4 vertex;

out vec3 rayleighColour;
out vec3 mieColour;
out float miePhase;
out vec3 toCamera;
out vec3 sunDirection;

#include "OrbellineScatteringScale.glsl"

void main()
{
    float outer = 1.0 / v4RadiusValues.x;
    vec3 camera = cameraPosition.xyz;
    vec3 position;
    vec3 start;
    vec3 ray;
    float far;
    if (v3AngleContortion.x == 0.0 && v3AngleContortion.y == 0.0)
    {
        // The shell stands at the outer radius, flattened with the relief.
        position = normalize(vertex.xyz) * outer;
        gl_Position = worldViewProj * vec4(position, 1.0);
        ray = position - camera;
        far = length(ray);
        ray /= far;
        float b = 2.0 * dot(camera, ray);
        float c = dot(camera, camera) - v4RadiusValues.y;
        float near = max(0.5 * (-b - sqrt(max(b * b - 4.0 * c, 0.0))), 0.0);
        start = camera + ray * near;
        far -= near;
    }
    else
    {
        // The ring lies in its node's x-z plane; the node's y axis points away from the camera.
        float radius = length(vertex.xz);
        vec3 bent = vec3(vertex.x * v3AngleContortion.y, -radius * v3AngleContortion.x, vertex.z * v3AngleContortion.y);
        gl_Position = worldViewProj * vec4(bent, 1.0);
        position = (world * vec4(bent, 1.0)).xyz;
        ray = normalize(position - camera);
        float b = 2.0 * dot(camera, ray);
        float c = dot(camera, camera) - v4RadiusValues.y;
        float disc = b * b - 4.0 * c;
        float near = max(0.5 * (-b - sqrt(max(disc, 0.0))), 0.0);
        float exit = disc > 0.0 ? 0.5 * (-b + sqrt(disc)) : near;
        // The globe ends the ray where it meets it.
        float surface = dot(camera, camera) - heightParameters.x * heightParameters.x;
        float globeDisc = b * b - 4.0 * surface;
        if (heightParameters.x > 0.0 && globeDisc > 0.0)
            exit = min(exit, max(0.5 * (-b - sqrt(globeDisc)), near));
        start = camera + ray * near;
        far = max(exit - near, 0.0);
    }
    sunDirection = normalize(sunPosition.xyz);

    float startAngle = dot(ray, start) / outer;
    float rayleighOffset = fStartDepthR * ScaleRayleigh(startAngle);
    float mieOffset = fStartDepthM * ScaleMie(startAngle);
    float sampleLength = far / 9.0;
    float scaledLength = sampleLength * v3ScaleM.x;
    vec3 sampleRay = ray * sampleLength;
    vec3 samplePoint = start + sampleRay * 0.5;
    vec3 rayleigh = vec3(0.0);
    vec3 mie = vec3(0.0);
    for (int i = 0; i < 9; ++i)
    {
        float height = length(samplePoint);
        float depthR = exp(v3ScaleR.y * (v4RadiusValues.z - height));
        float depthM = exp(v3ScaleM.z * (v4RadiusValues.z - height));
        float lightAngle = dot(sunDirection, samplePoint) / height;
        float cameraAngle = dot(ray, samplePoint) / height;
        float scatterR = rayleighOffset + depthR * (ScaleRayleigh(lightAngle) - ScaleRayleigh(cameraAngle));
        float scatterM = mieOffset + depthM * (ScaleMie(lightAngle) - ScaleMie(cameraAngle));
        rayleigh += exp(-clamp(scatterR, 0.0, 50.0) * v3InvWavelengthK4PI) * depthR * scaledLength;
        mie += exp(-clamp(scatterM, 0.0, 50.0) * v3InvWavelengthK4PI) * depthM * scaledLength;
        samplePoint += sampleRay;
    }
    // The night side's haze thins as the objects' fog does; a shell
    // flattened with the relief fades out below the fading height.
    float night = clamp(-dot(normalize(position), sunDirection), 0.0, 1.0);
    float keep = (1.0 - min(night * fNightFogReduceFactor, fNightFogReduceLimit)) *
                 smoothstep(0.0, 1.0 - fStartFadingHeight + 1e-3, heightParameters.y);
    rayleighColour = rayleigh * v3InvWavelengthKrESun * keep;
    mieColour = mie * KmESun * keep;
    toCamera = camera - position;
    float cosine = dot(sunDirection, normalize(toCamera));
    miePhase = gtemp * (1.0 + cosine * cosine) / pow(max(g2_add1 - two_g * cosine, 1e-4), 1.5);
}
