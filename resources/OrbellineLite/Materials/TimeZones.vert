#version 330 core
// A time-zone line: each vertex of a point moves sideways in screen space
// by half its width, across the segment before the point (corner.x 0) or
// after it (corner.x 1); the sign of its directions gives the side.
in vec4 vertex;
in vec3 normal;
in vec3 binormal;
in vec2 uv0;
in vec4 colour;

uniform mat4 worldViewProj;
uniform vec4 viewportSize;
uniform vec4 cameraPosition;
uniform float line_width;
uniform vec4 colorDefault;
uniform vec4 colorActive;
uniform vec4 v4ShadeColor;
uniform vec4 alpha_params;
uniform float fAnimationStatus;

out vec4 lineColour;

void main()
{
    vec4 clip = worldViewProj * vertex;
    vec3 direction = uv0.x < 0.5 ? normal : binormal;
    vec4 ahead = worldViewProj * vec4(vertex.xyz + direction, 1.0);
    vec2 across = vec2(0.0);
    if (clip.w > 0.0 && ahead.w > 0.0)
    {
        vec2 along = (ahead.xy / ahead.w - clip.xy / clip.w) * viewportSize.xy;
        float span = length(along);
        if (span > 1e-6)
            across = vec2(-along.y, along.x) / span;
    }
    float width = line_width * (1.0 + 2.0 * fAnimationStatus);
    clip.xy += across * width * viewportSize.zw * clip.w;
    gl_Position = clip;

    // Facing: 1 where the camera looks straight down at the line, 0 at the rim.
    float facing = max(dot(normalize(vertex.xyz), normalize(cameraPosition.xyz - vertex.xyz)), 0.0);
    float rim = pow(clamp((facing - alpha_params.x) * alpha_params.z, 0.0, 1.0), alpha_params.w);
    float alpha = alpha_params.y * mix(1.0, rim, 0.5);
    vec4 tint = mix(colorDefault, colorActive, clamp(fAnimationStatus, 0.0, 1.0));
    vec3 shaded = tint.rgb * mix(vec3(1.0), v4ShadeColor.rgb, v4ShadeColor.a * 0.5);
    lineColour = vec4(shaded, tint.a * colour.a * alpha);
}
